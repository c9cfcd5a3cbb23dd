#include "store/folders.h"

#include "platform/file_names.h"
#include "platform/make_folder.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include <sys/stat.h>

namespace korrimo {
namespace {

QString WithSlash(const QString& path) { return path.endsWith('/') ? path : path + '/'; }

// The temporary folder, named as the system names it ($TMPDIR or /tmp).
QString TemporaryFolder() {
  const QString tmp = DecodeName(qgetenv("TMPDIR"));
  return WithSlash(QDir::isAbsolutePath(tmp) ? QDir::cleanPath(tmp) : QStringLiteral("/tmp"));
}

}  // namespace

void MakeFolder(const QString& path, mode_t mode) { MakeFolderWithMode(path.chopped(1), mode); }

void MakeCommonFolder(const QString& path) {
  const QString folder = path.chopped(1);
  if (MakeFolderWithMode(folder, 0700)) return;
  struct stat info {};
  if (::lstat(EncodeName(folder).constData(), &info) != 0) return;
  if ((info.st_mode & S_ISGID) == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    SetOwnFolderMode(folder, 0700);
}

QString SpecialFolder(System& platform) { return platform.UserDataFolder(); }

QString CommonDataFolderIn(const QString& programFolder) { return programFolder + "Data/"; }

QString PrivateDataFolderFor(const QString& userDataFolder, const QString& userName, bool create) {
  const auto addLevel = [create](const QString& path, const QString& level, mode_t mode) {
    const QString next = path + level + '/';
    if (create) MakeFolder(next, mode);
    return next;
  };
  QString p;
  if (userDataFolder != "<bad>") {
    p = WithSlash(userDataFolder);
  } else {
    // No home to hold the data: build a per-user folder by hand. The first
    // level is every user's, like the temporary folder itself: each may add
    // a folder there, none may remove another's.
    p = addLevel(TemporaryFolder(), "Documents and Settings", 01777);
    p = addLevel(p, userName.isEmpty() ? "All Users" : userName, 0700);
    p = addLevel(p, "Application Data", 0700);
  }
  p = addLevel(p, "Varnel Software", 0700);
  p = addLevel(p, "Korrimo_Data", 0700);
  // Restored from a backup, it may have come back readable by others.
  if (create) SetOwnFolderMode(p.chopped(1), 0700);
  return p;
}

QString HandOffFile(const QString& privateDataFolder) { return privateDataFolder + kHandOffFile; }

Folders ResolveFolders(System& platform) {
  Folders f;
  f.ProgramFolder = WithSlash(platform.ProgramFolder());
  f.CommonDataFolder = CommonDataFolderIn(f.ProgramFolder);
  MakeCommonFolder(f.CommonDataFolder);
  f.UserName = platform.UserName();
  f.PrivateDataFolder = PrivateDataFolderFor(SpecialFolder(platform), f.UserName, true);
  return f;
}

bool ProbeAdministrator(System& platform) {
  if (platform.IsSuperUser()) return true;
  const QStringList held = platform.GroupNames();
  return std::any_of(std::begin(kAdministratorGroups), std::end(kAdministratorGroups),
                     [&held](const char* group) { return held.contains(QLatin1String(group)); });
}

}  // namespace korrimo
