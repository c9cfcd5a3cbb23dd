#pragma once

#include "platform/system.h"

#include <QString>

#include <sys/types.h>

namespace korrimo {

// Every folder ends with "/" so that a file name can simply be appended.
struct Folders {
  QString ProgramFolder;
  QString CommonDataFolder;
  QString PrivateDataFolder;
  QString UserName;
};

// The hand-off file of the launcher, in the private data folder.
inline constexpr char kHandOffFile[] = "brelm.dat";

// Creates the folder named by `path` without its last character, one level
// only, with exactly `mode` whatever the umask. Errors (it exists, the parent
// is missing) are ignored.
void MakeFolder(const QString& path, mode_t mode);

// Creates the common data folder `path` (ending with "/") for its creator
// alone (0700, whatever the umask): without an administration group to share
// it (the setgid folder of an installation) nobody else could use it safely.
// One of this user's that others may write into and that is not setgid (made
// under a lax umask) is made 0700 again.
void MakeCommonFolder(const QString& path);

// The user's application-data folder (the one special folder the program
// asks for), or "<bad>" when the system cannot name it.
QString SpecialFolder(System& platform);

// The common data folder of a program folder that ends with "/".
QString CommonDataFolderIn(const QString& programFolder);

// The private data folder of the user named `userName` whose application-data
// folder is `userDataFolder` (or "<bad>": then a per-user folder in the
// temporary folder stands in). With `create`, each level is made owner-only
// as it is added, and the last one is set owner-only even when it existed.
// The program and its launcher both find the folder here.
QString PrivateDataFolderFor(const QString& userDataFolder, const QString& userName, bool create);

// The launcher's hand-off file in a private data folder.
QString HandOffFile(const QString& privateDataFolder);

// The groups whose members administer the computer: "sudo" on Debian and
// Ubuntu, "wheel" on most other distributions, "admin" on older Ubuntu.
inline constexpr const char* kAdministratorGroups[] = {"sudo", "wheel", "admin"};

// True for the superuser and the members of an administration group (then
// the common data set is offered).
bool ProbeAdministrator(System& platform);

// Resolves all folders, creating the common data folder and the private
// data folder level by level (owner-only).
Folders ResolveFolders(System& platform);

}  // namespace korrimo
