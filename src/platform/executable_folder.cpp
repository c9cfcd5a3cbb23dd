/*
 * Finds the executable's folder by reading the /proc/self/exe link and cutting after its last
 * slash.
 */
#include "platform/executable_folder.h"

#include "platform/file_names.h"

#include <unistd.h>

#include <climits>

namespace korrimo {

QString ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  // A full buffer may mean a cut path.
  if (length <= 0 || length == ssize_t(sizeof path)) return {};
  const QByteArray name(path, qsizetype(length));
  return DecodeName(name.left(name.lastIndexOf('/') + 1));
}

}  // namespace korrimo
