#pragma once

#include <QString>

#include <sys/types.h>

namespace korrimo {

// Creates the one folder `path` (no trailing "/") with exactly `mode`,
// whatever the umask. False when it was not created (it exists, the parent is
// missing, no permission); an existing folder is left as it is.
bool MakeFolderWithMode(const QString& path, mode_t mode);

// Sets an existing folder to exactly `mode` when it is a real folder (not a
// link) owned by this user; anything else is left alone.
void SetOwnFolderMode(const QString& path, mode_t mode);

}  // namespace korrimo
