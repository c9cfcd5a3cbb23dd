#include "store/data_file.h"

#include "platform/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <optional>
#include <utility>

namespace korrimo {
namespace {

// Links are never followed (a link planted in a shared folder would make this
// user write another's file), and a FIFO must not block the open.
constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A read-only file of this user is made writable through a read-only open of
// the file itself, never through its name, then opened again for writing.
int OpenAfterMakingWritable(const QByteArray& name) {
  const int readOnly = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (readOnly < 0) return -1;
  struct stat before {};
  const bool made = ::fstat(readOnly, &before) == 0 && S_ISREG(before.st_mode) &&
                    ::fchmod(readOnly, (before.st_mode & 07777) | S_IWUSR) == 0;
  ::close(readOnly);
  if (!made) return -1;
  const int fd = ::open(name.constData(), kOpenFlags);
  struct stat after {};
  if (fd >= 0 && (::fstat(fd, &after) != 0 || !SameFile(before, after))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int OpenExisting(const QByteArray& name) {
  const int fd = ::open(name.constData(), kOpenFlags);
  if (fd >= 0 || errno != EACCES) return fd;
  const int writable = OpenAfterMakingWritable(name);
  if (writable < 0) errno = EACCES;
  return writable;
}

// A new file, with the mode its folder asks for whatever the umask.
int Create(const QString& path, const QByteArray& name) {
  const std::optional<mode_t> mode = NewFileMode(path);
  const int fd = ::open(name.constData(), kOpenFlags | O_CREAT | O_EXCL, mode.value_or(0666));
  if (fd >= 0 && mode) ::fchmod(fd, *mode);
  return fd;
}

// Opens the plain file at `name`, creating it when absent; -1 with errno set
// otherwise, kNotAPlainFile for a link or a special file.
int OpenPlainFile(const QString& path, const QByteArray& name) {
  int fd = OpenExisting(name);
  // Absent: create it. One that appears meanwhile is opened instead.
  for (int tries = 0; fd < 0 && errno == ENOENT && tries < 2; ++tries) {
    fd = Create(path, name);
    if (fd < 0 && errno == EEXIST) fd = OpenExisting(name);
  }
  if (fd < 0) return -1;  // a link gives ELOOP, which is kNotAPlainFile
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = kNotAPlainFile;
    return -1;
  }
  // Read-only data files are made writable, as the open of a data file always has.
  if ((info.st_mode & S_IWUSR) == 0) ::fchmod(fd, (info.st_mode & 07777) | S_IWUSR);
  return fd;
}

enum class Entry { Absent, Plain, Other };

Entry EntryAt(const QByteArray& name, struct stat& info) {
  if (::lstat(name.constData(), &info) != 0) return errno == ENOENT ? Entry::Absent : Entry::Other;
  return S_ISREG(info.st_mode) ? Entry::Plain : Entry::Other;
}

// Gives the new file its mode and content; 0 or the system's error.
int Fill(int fd, std::optional<mode_t> mode, QByteArrayView bytes, Durability durability) {
  if (mode && ::fchmod(fd, *mode) != 0) return errno;
  if (!WriteAllAt(fd, 0, bytes)) return errno != 0 ? errno : EIO;
  if (durability == Durability::Cached) return 0;
  return ::fsync(fd) == 0 ? 0 : errno;
}

QString FolderOf(const QString& path) { return path.left(path.lastIndexOf('/') + 1); }

}  // namespace

std::optional<QByteArray> ReadAllAt(int fd, qint64 offset, qint64 length) {
  QByteArray out(length, Qt::Uninitialized);
  qint64 done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, out.data() + done, std::size_t(length - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += n;
  }
  out.truncate(done);
  return out;
}

bool WriteAllAt(int fd, qint64 offset, QByteArrayView bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, std::size_t(bytes.size() - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

Descriptor::~Descriptor() {
  if (fd >= 0) ::close(fd);
}

int OpenDataFd(const QString& path) { return OpenPlainFile(path, EncodeName(path)); }

int CreateDataFd(const QString& path) { return Create(path, EncodeName(path)); }

RecordWrite RecordAt(qint64 size, qint64 index, const QByteArray& blank, const QByteArray& bytes) {
  const qint64 offset = index * blank.size();
  if (size >= offset) return {offset, bytes};
  return {size, blank.repeated(int(index)).sliced(size) + bytes};
}

DataFile::DataFile(QString path, int fd) : path_(std::move(path)), fd_(fd) {}

DataFile::DataFile(DataFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

DataFile::~DataFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<qint64> DataFile::Size() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return Fail(errno);
  return qint64(info.st_size);
}

Result<QByteArray> DataFile::ReadAt(qint64 offset, qint64 length) {
  std::optional<QByteArray> bytes = ReadAllAt(fd_, offset, length);
  if (!bytes) return Fail(errno);
  return *std::move(bytes);
}

Result<void> DataFile::WriteAt(qint64 offset, QByteArrayView bytes) {
  const Result<qint64> oldSize = Size();
  if (!oldSize) return oldSize.error();
  const Result<QByteArray> oldBytes = ReadAt(offset, bytes.size());
  if (!oldBytes) return oldBytes.error();
  if (WriteAllAt(fd_, offset, bytes)) return {};
  const int error = errno != 0 ? errno : EIO;
  WriteAllAt(fd_, offset, *oldBytes);
  // Best effort: the first failure is the one reported either way.
  [[maybe_unused]] const int truncated = ::ftruncate(fd_, *oldSize);
  return Fail(error);
}

Result<void> DataFile::Truncate(qint64 size) {
  if (::ftruncate(fd_, size) != 0) return Fail(errno);
  return {};
}

// The file is closed at once: it is not held open while the user reads the
// message about it.
StoreError DataFile::Fail(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return {path_, error};
}

std::optional<mode_t> NewFileMode(const QString& path) {
  struct stat folder {};
  const qsizetype slash = path.lastIndexOf('/');
  const QString parent = slash > 0 ? path.left(slash) : QStringLiteral("/");
  if (::stat(EncodeName(parent).constData(), &folder) != 0) return std::nullopt;
  const bool shared = (folder.st_mode & 077) != 0 && (folder.st_mode & S_ISGID) != 0;
  return shared ? 0660 : 0600;
}

bool NameTaken(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0;
}

bool DataFileExists(const QString& path) {
  struct stat info {};
  return ::lstat(EncodeName(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

Result<DataFile> OpenData(const QString& path) {
  const int fd = OpenDataFd(path);
  if (fd < 0) return StoreError{path, errno};
  return DataFile(path, fd);
}

int WriteTemporary(const QString& path, QByteArrayView bytes, Durability durability,
                   OwnFile& temp) {
  struct stat old {};
  const Entry entry = EntryAt(EncodeName(path), old);
  if (entry == Entry::Other) return kNotAPlainFile;
  // An existing file keeps its mode (made writable, as every data file is); a
  // new one gets the mode its folder asks for.
  const std::optional<mode_t> mode = entry == Entry::Plain
                                         ? std::optional<mode_t>((old.st_mode & 07777) | S_IWUSR)
                                         : NewFileMode(path);
  const QString folder = FolderOf(path);
  temp = CreateOwnFile(folder, OwnKind::Temporary, mode ? 0600 : 0666);
  if (temp.fd < 0) return errno;
  const int error = Fill(temp.fd, mode, bytes, durability);
  if (error != 0) DropTemporary(folder, temp);
  return error;
}

void DropTemporary(const QString& folder, OwnFile& temp) {
  ::unlink(EncodeName(folder + temp.name).constData());
  ::close(temp.fd);
  temp.fd = -1;
}

int ReplaceFile(const QString& path, QByteArrayView bytes, Durability durability) {
  OwnFile temp;
  int error = WriteTemporary(path, bytes, durability, temp);
  const QString folder = FolderOf(path);
  const QByteArray name = EncodeName(path);
  struct stat old {};
  // A link put in its place meanwhile would only be replaced, never written
  // through; still, it is not this program's to replace.
  if (error == 0 && EntryAt(name, old) == Entry::Other) error = kNotAPlainFile;
  if (error == 0 && ::rename(EncodeName(folder + temp.name).constData(), name.constData()) != 0)
    error = errno;
  if (error != 0) {
    if (temp.fd >= 0) DropTemporary(folder, temp);
    return error;
  }
  ::close(temp.fd);
  return 0;
}

Result<void> ReplaceData(const QString& path, QByteArrayView bytes, Durability durability) {
  if (const int error = ReplaceFile(path, bytes, durability); error != 0)
    return StoreError{path, error};
  return {};
}

}  // namespace korrimo
