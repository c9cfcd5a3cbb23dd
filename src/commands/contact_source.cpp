#include "commands/contact_source.h"

#include "platform/file_names.h"
#include "store/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korrimo {
namespace {

constexpr qint64 kChunk = qint64(1) << 20;

QString Problem(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "no such file";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "is a folder";
    default:
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

constexpr char kTooBig[] = "is too big for a contacts file";

// What kind of thing is open at `fd`: a problem unless a regular file of a
// contacts file's size.
QString NotAFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Problem(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return "is not a regular file";
  if (info.st_size > kLargestContactsFile) return kTooBig;
  return {};
}

SourceBytes ReadInto(int fd, SourceBytes source) {
  for (;;) {
    const qsizetype had = source.bytes.size();
    if (had > kLargestContactsFile) {
      source = {{}, kTooBig};
      return source;
    }
    source.bytes.resize(had + kChunk);
    const ssize_t got = ::read(fd, source.bytes.data() + had, std::size_t(kChunk));
    source.bytes.resize(had + qMax<ssize_t>(got, 0));
    if (got == 0) return source;
    if (got < 0 && errno != EINTR) {
      source = {{}, Problem(errno)};
      return source;
    }
  }
}

}  // namespace

SourceBytes ReadContactsStream(int fd) { return ReadInto(fd, {}); }

SourceBytes ReadContactsFile(const QString& path) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; only a
  // regular file is then read.
  const int fd = ::open(EncodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {{}, Problem(errno)};
  const Descriptor open(fd);
  const QString problem = NotAFile(fd);
  if (!problem.isEmpty()) return {{}, problem};
  // Room for the whole file and the read that finds its end, so that the
  // bytes are never copied to grow.
  SourceBytes source;
  source.bytes.reserve(qsizetype(::lseek(fd, 0, SEEK_END)) + kChunk);
  ::lseek(fd, 0, SEEK_SET);
  return ReadInto(fd, std::move(source));
}

}  // namespace korrimo
