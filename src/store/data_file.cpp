#include "store/data_file.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace korrimo {
namespace {

const char kLockedMessage[] =
    "Error - One of the program's data files cannot be opened !   \r\n\r\n"
    "Either another application has opened it or there is a fault in the Windows file locking "
    "system.    \r\n\r\n"
    "Please restart your computer.    ";

bool IsAccessError(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == EBUSY || error == ETXTBSY;
}

void MakeWritable(const QByteArray& path) {
  struct stat info {};
  if (::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
    ::chmod(path.constData(), info.st_mode | S_IWUSR);
  }
}

}  // namespace

DataFile::DataFile(Platform& platform, QString path, int fd)
    : platform_(platform), path_(std::move(path)), fd_(fd) {}

DataFile::~DataFile() { ::close(fd_); }

qint64 DataFile::Size() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail(errno);
  return info.st_size;
}

QByteArray DataFile::ReadAt(qint64 offset, qint64 length) {
  QByteArray out(length, Qt::Uninitialized);
  qint64 done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd_, out.data() + done, std::size_t(length - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    if (n == 0) break;
    done += n;
  }
  out.truncate(done);
  return out;
}

bool DataFile::WriteAll(qint64 offset, QByteArrayView bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd_, bytes.data() + done, std::size_t(bytes.size() - done), offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

void DataFile::WriteAt(qint64 offset, QByteArrayView bytes) {
  const qint64 oldSize = Size();
  const QByteArray oldBytes = ReadAt(offset, bytes.size());
  if (WriteAll(offset, bytes)) return;
  const int error = errno != 0 ? errno : EIO;
  WriteAll(offset, oldBytes);
  // Best effort: the message below reports the first failure either way.
  [[maybe_unused]] const int truncated = ::ftruncate(fd_, oldSize);
  Fail(error);
}

void DataFile::Truncate(qint64 size) {
  if (::ftruncate(fd_, size) != 0) Fail(errno);
}

void DataFile::Fail(int error) {
  ::close(fd_);
  fd_ = -1;
  FailOnFile(platform_, path_, error);
}

void FailOnFile(Platform& platform, const QString& path, int error) {
  if (IsAccessError(error)) {
    platform.ShowMessage(kMainTitle, kLockedMessage, MessageIcon::Warning);
  } else {
    platform.ShowMessage(kMainTitle,
                         QStringLiteral("Error - The data file %1 cannot be used:\r\n\r\n%2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(error))),
                         MessageIcon::Critical);
  }
  platform.EndProgram();
  std::abort();  // not reached: the compiler cannot see through the virtual call
}

bool InOwnerOnlyFolder(const QString& path) {
  struct stat folder {};
  const QByteArray parent = QFileInfo(path).absolutePath().toLocal8Bit();
  return ::stat(parent.constData(), &folder) == 0 && (folder.st_mode & 077) == 0;
}

DataFile OpenData(Platform& platform, const QString& path) {
  const QByteArray local = path.toLocal8Bit();
  MakeWritable(local);
  int fd = ::open(local.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    const mode_t mode = InOwnerOnlyFolder(path) ? 0600 : 0666;
    fd = ::open(local.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
  }
  if (fd < 0) FailOnFile(platform, path, errno);
  return DataFile(platform, path, fd);
}

}  // namespace korrimo
