/*
 * Takes the data set's writer lock. OpenLockFile opens or creates the folder's lock file without
 * following links and checks that it is a regular file; an exclusive flock on that descriptor is
 * the lock itself, and a DataSetLock keeps it until the object closes the descriptor. TryTake asks
 * without blocking and Take blocks. TakeDataSetForChange repeats TryTake through WaitBriefly,
 * which lets non-input events run between tries, and shows the busy message when time runs out.
 * Every path that does not hand the descriptor to a DataSetLock closes it.
 */
#include "store/data_set_lock.h"

#include "platform/file_names.h"
#include "store/data_file.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace korrimo {
namespace {

// Shown when the brief wait runs out; the caller then refuses the operation, so nothing has been
// written.
const char kBusyMessage[] =
    "The contacts are being changed by another copy of Korrimo (an import, for example).\r\n\r\n"
    "Nothing has been changed here. Please try again in a moment.";

// How often a brief wait tries again.
constexpr auto kRetryEvery = std::chrono::milliseconds(10);

// Only a lock is wanted of the file, so reading is enough: an administrator
// who may not write it still shares the lock. Links are never followed.
constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The folder's lock file, created with the mode the folder gives its data
// files.
Result<int> OpenLockFile(const QString& folder) {
  // The name is appended with no separator added, so `folder` must already end with "/".
  const QString path = folder + kDataSetLockName;
  const QByteArray name = EncodeName(path);
  const std::optional<mode_t> mode = NewFileMode(path);
  // O_EXCL shows whether this call created the file, and only then is the mode forced with fchmod,
  // because the umask may have cleared bits (0660 under umask 022 gives 0640). With no mode known,
  // 0666 goes through the umask.
  int fd = ::open(name.constData(), kOpenFlags | O_CREAT | O_EXCL, mode.value_or(0666));
  if (fd >= 0 && mode) ::fchmod(fd, *mode);
  // An existing file is opened as it is, keeping its mode; O_NOFOLLOW makes a link in its place
  // fail.
  if (fd < 0 && errno == EEXIST) fd = ::open(name.constData(), kOpenFlags);
  if (fd < 0) return StoreError{path, errno};
  struct stat info {};
  // fstat checks the file actually opened, not a name that could change meanwhile. O_NONBLOCK lets
  // a FIFO open at once, so it reaches this check and is refused like a folder or device.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return StoreError{path, kNotAPlainFile};
  }
  return fd;
}

// Retries when a signal interrupts flock (EINTR), which matters for the blocking call of Take; any
// other failure returns false with errno left for the caller.
bool Lock(int fd, int how) {
  int result = 0;
  do {
    result = ::flock(fd, how);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

Result<std::optional<DataSetLock>> DataSetLock::TryTake(const QString& folder) {
  const Result<int> fd = OpenLockFile(folder);
  if (!fd) return fd.error();
  // Any flock failure here gives an empty optional rather than an error, after the descriptor is
  // closed.
  if (!Lock(*fd, LOCK_EX | LOCK_NB)) {
    ::close(*fd);
    return std::optional<DataSetLock>();
  }
  return std::optional<DataSetLock>(DataSetLock(*fd));
}

Result<DataSetLock> DataSetLock::Take(const QString& folder) {
  const Result<int> fd = OpenLockFile(folder);
  if (!fd) return fd.error();
  if (!Lock(*fd, LOCK_EX)) {
    // errno is saved first because close may change it.
    const int error = errno;
    ::close(*fd);
    return StoreError{folder + kDataSetLockName, error};
  }
  return DataSetLock(*fd);
}

// The moved-from object keeps -1, so only one destructor closes the descriptor.
DataSetLock::DataSetLock(DataSetLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataSetLock& DataSetLock::operator=(DataSetLock&& other) noexcept {
  if (this != &other) {
    // Closing the current descriptor releases any lock it held before it takes the other's.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataSetLock::~DataSetLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool WaitBriefly(const std::function<bool()>& attempt) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
  // `attempt` runs at least once before the deadline is checked. With kBusyWaitMs 3000 and 10 ms
  // sleeps that is at most about 300 tries, fewer when events take time.
  while (!attempt()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    // The user's input waits until the operation is done or refused.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(kRetryEvery);
  }
  return true;
}

Result<std::optional<DataSetLock>> TakeDataSetForChange(System& system, const QString& folder) {
  std::optional<StoreError> error;
  std::optional<DataSetLock> lock;
  // A failure to open the lock file also counts as done, so the wait stops at once; only a held
  // lock leads to another try.
  const auto attempt = [&] {
    Result<std::optional<DataSetLock>> taken = DataSetLock::TryTake(folder);
    if (!taken)
      error = taken.error();
    else
      lock = *std::move(taken);
    return error || lock;
  };
  if (WaitBriefly(attempt)) {
    // An error is checked first; otherwise the lock that was taken is returned.
    if (error) return *error;
    return lock;
  }
  system.ShowMessage(kMainTitle, kBusyMessage, MessageIcon::Information);
  return std::optional<DataSetLock>();
}

}  // namespace korrimo
