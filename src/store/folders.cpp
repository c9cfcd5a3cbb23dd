#include "store/folders.h"

#include "platform/file_names.h"
#include "platform/make_folder.h"

#include <QDir>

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

void MakeFolder(const QString& path, bool ownerOnly) {
  if (ownerOnly) {
    MakeFolderWithMode(path.chopped(1), 0700);
  } else {
    ::mkdir(EncodeName(path.chopped(1)).constData(), 0777);
  }
}

QString SpecialFolder(Platform& platform) { return platform.UserDataFolder(); }

QString CommonDataFolderIn(const QString& programFolder) { return programFolder + "Data/"; }

QString PrivateDataFolderFor(const QString& userDataFolder, const QString& userName, bool create) {
  const auto addLevel = [create](const QString& path, const QString& level, bool ownerOnly) {
    const QString next = path + level + '/';
    if (create) MakeFolder(next, ownerOnly);
    return next;
  };
  QString p;
  if (userDataFolder != "<bad>") {
    p = WithSlash(userDataFolder);
  } else {
    // No home to hold the data: build a per-user folder by hand.
    p = addLevel(TemporaryFolder(), "Documents and Settings", false);
    p = addLevel(p, userName.isEmpty() ? "All Users" : userName, true);
    p = addLevel(p, "Application Data", true);
  }
  p = addLevel(p, "Varnel Software", true);
  p = addLevel(p, "Korrimo_Data", true);
  // Restored from a backup, it may have come back readable by others.
  if (create) SetOwnFolderMode(p.chopped(1), 0700);
  return p;
}

QString HandOffFile(const QString& privateDataFolder) { return privateDataFolder + kHandOffFile; }

Folders ResolveFolders(Platform& platform) {
  Folders f;
  f.ProgramFolder = WithSlash(platform.ProgramFolder());
  f.CommonDataFolder = CommonDataFolderIn(f.ProgramFolder);
  MakeFolder(f.CommonDataFolder, false);
  f.UserName = platform.UserName();
  f.PrivateDataFolder = PrivateDataFolderFor(SpecialFolder(platform), f.UserName, true);
  return f;
}

}  // namespace korrimo
