#include "platform/make_folder.h"

#include "platform/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korrimo {

bool MakeFolderWithMode(const QString& path, mode_t mode) {
  if (::mkdir(EncodeName(path).constData(), mode) != 0) return false;
  // The umask may have taken bits away.
  SetOwnFolderMode(path, mode);
  return true;
}

void SetOwnFolderMode(const QString& path, mode_t mode) {
  const QByteArray name = EncodeName(path);
  struct stat info {};
  if (::fstatat(AT_FDCWD, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return;
  // Acts on the folder itself, never through a link put there meanwhile; a
  // folder that cannot be changed keeps its mode.
  [[maybe_unused]] const int changed =
      ::fchmodat(AT_FDCWD, name.constData(), mode, AT_SYMLINK_NOFOLLOW);
}

}  // namespace korrimo
