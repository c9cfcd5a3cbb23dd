#include "startup/probes.h"

#include "store/data_file.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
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

}  // namespace

int ProbeVersion(Platform& platform, const QString& privateDataFolder) {
  const QString path = privateDataFolder + "Ver.inf";
  int major = 0;
  {
    DataFile file = OpenData(platform, path);
    QByteArray record(kVersionRecordBytes, '\0');
    qToLittleEndian<std::int32_t>(kVersionRecordBytes, record.data());
    file.WriteAt(0, record);
    file.WriteAt(
        0, FilledVersionRecord(file.ReadAt(0, kVersionRecordBytes), platform.WindowsVersion()));
    const QByteArray filled = file.ReadAt(0, kVersionRecordBytes);
    major = qFromLittleEndian<std::int32_t>(filled.constData() + 4);
  }
  QFile::remove(path);
  return major;
}

bool ProbeAdministrator(const QString& windowsFolder) {
  const QByteArray path = (windowsFolder + "User.txt").toLocal8Bit();
  bool created = true;
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    created = false;
    fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
  }
  if (fd < 0) return false;
  char byte = 0;
  const ssize_t got = ::read(fd, &byte, 1);  // an empty file reads 0 bytes: no error
  bool ok =
      got >= 0 && ::lseek(fd, 0, SEEK_SET) == 0 && ::write(fd, &byte, std::size_t(got)) == got;
  ok = ::close(fd) == 0 && ok;
  if (created) ok = ::unlink(path.constData()) == 0 && ok;
  return ok;
}

}  // namespace korrimo
