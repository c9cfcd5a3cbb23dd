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

const char kBusyMessage[] =
    "The contacts are being changed by another copy of Korrimo (an import, for example).\r\n\r\n"
    "Nothing has been changed here. Please try again in a moment.";

// How often a brief wait tries again.
constexpr auto kRetryEvery = std::chrono::milliseconds(10);

// Only a lock is wanted of the file, so reading is enough: an administrator
// who may not write it still shares the lock. Links are never followed.
constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The folder's lock file, created with the mode the folder gives its data
// files; the program ends with the store's error when it cannot be had.
int OpenLockFile(System& platform, const QString& folder) {
  const QString path = folder + kDataSetLockName;
  const QByteArray name = EncodeName(path);
  const std::optional<mode_t> mode = NewFileMode(path);
  int fd = ::open(name.constData(), kOpenFlags | O_CREAT | O_EXCL, mode.value_or(0666));
  if (fd >= 0 && mode) ::fchmod(fd, *mode);
  if (fd < 0 && errno == EEXIST) fd = ::open(name.constData(), kOpenFlags);
  if (fd < 0) FailOnFile(platform, path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    FailOnFile(platform, path, ELOOP);  // reported as a link or a special file
  }
  return fd;
}

bool Lock(int fd, int how) {
  int result = 0;
  do {
    result = ::flock(fd, how);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

std::optional<DataSetLock> DataSetLock::TryTake(System& platform, const QString& folder) {
  const int fd = OpenLockFile(platform, folder);
  if (!Lock(fd, LOCK_EX | LOCK_NB)) {
    ::close(fd);
    return std::nullopt;
  }
  return DataSetLock(fd);
}

DataSetLock DataSetLock::Take(System& platform, const QString& folder) {
  const int fd = OpenLockFile(platform, folder);
  if (!Lock(fd, LOCK_EX)) FailOnFile(platform, folder + kDataSetLockName, errno);
  return DataSetLock(fd);
}

DataSetLock::DataSetLock(DataSetLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataSetLock& DataSetLock::operator=(DataSetLock&& other) noexcept {
  if (this != &other) {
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
  while (!attempt()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    // The user's input waits until the operation is done or refused.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::this_thread::sleep_for(kRetryEvery);
  }
  return true;
}

std::optional<DataSetLock> TakeDataSetForChange(System& platform, const QString& folder) {
  std::optional<DataSetLock> lock;
  if (WaitBriefly([&] { return (lock = DataSetLock::TryTake(platform, folder)).has_value(); }))
    return lock;
  platform.ShowMessage(kMainTitle, kBusyMessage, MessageIcon::Information);
  return std::nullopt;
}

}  // namespace korrimo
