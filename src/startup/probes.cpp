#include "startup/probes.h"

#include "platform/file_names.h"

#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace korrimo {
namespace {

constexpr int kVersionRecordBytes = 148;

// The record GetVersionExA would fill in.
QByteArray FilledVersionRecord(const QByteArray& asked, const VersionInfo& v) {
  QByteArray out = asked;
  const std::int32_t fields[] = {kVersionRecordBytes, v.major, v.minor, v.build, v.platformId};
  for (int i = 0; i < 5; ++i) qToLittleEndian<std::int32_t>(fields[i], out.data() + 4 * i);
  out.replace(20, v.servicePack.left(127).size(), v.servicePack.left(127));
  return out;
}

bool WriteAt(int fd, const QByteArray& bytes) {
  return ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) == bytes.size();
}

QByteArray ReadRecord(int fd) {
  QByteArray bytes(kVersionRecordBytes, '\0');
  const ssize_t got = ::pread(fd, bytes.data(), std::size_t(bytes.size()), 0);
  return got == bytes.size() ? bytes : QByteArray();
}

// Opens a probe file: a plain file of its own, never a link or a FIFO.
int OpenProbeFile(const QByteArray& path, int flags) {
  const int fd =
      ::open(path.constData(), flags | O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int ProbeVersion(Platform& platform, const QString& privateDataFolder) {
  const VersionInfo version = platform.WindowsVersion();
  const QByteArray path = EncodeName(privateDataFolder + "Ver.inf");
  // The file is only a round trip for the record; the system's answer is
  // known without it, so a full disk or a file in the way is no reason to stop.
  int fd = OpenProbeFile(path, O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST) fd = OpenProbeFile(path, 0);  // left by an earlier run
  if (fd < 0) return version.major;
  QByteArray record(kVersionRecordBytes, '\0');
  qToLittleEndian<std::int32_t>(kVersionRecordBytes, record.data());
  QByteArray filled;
  if (WriteAt(fd, record)) {
    const QByteArray asked = ReadRecord(fd);
    if (!asked.isEmpty() && WriteAt(fd, FilledVersionRecord(asked, version)))
      filled = ReadRecord(fd);
  }
  ::close(fd);
  ::unlink(path.constData());
  return filled.isEmpty() ? version.major : qFromLittleEndian<std::int32_t>(filled.constData() + 4);
}

}  // namespace korrimo
