#include "store/folders.h"

#include <QDir>

#include <sys/stat.h>

namespace korrimo {
namespace {

QString WithSlash(const QString& path) { return path.endsWith('/') ? path : path + '/'; }

// Adds one level to `path` and creates it.
QString AddLevel(const QString& path, const QString& level, bool ownerOnly) {
  const QString next = path + level + '/';
  MakeFolder(next, ownerOnly);
  return next;
}

}  // namespace

void MakeFolder(const QString& path, bool ownerOnly) {
  ::mkdir(path.chopped(1).toLocal8Bit().constData(), ownerOnly ? 0700 : 0777);
}

QString SpecialFolder(Platform& platform) { return platform.UserDataFolder(); }

Folders ResolveFolders(Platform& platform) {
  Folders f;
  f.ProgramFolder = WithSlash(platform.ProgramFolder());
  f.WindowsFolder = WithSlash(platform.SystemFolder());
  f.CommonDataFolder = f.ProgramFolder + "Data/";
  MakeFolder(f.CommonDataFolder, false);
  f.UserName = platform.UserName();

  QString p = SpecialFolder(platform);
  if (p != "<bad>") {
    p = WithSlash(p);
  } else {
    // No home to hold the data: build a per-user folder by hand.
    p = AddLevel(WithSlash(QDir::tempPath()), "Documents and Settings", false);
    p = AddLevel(p, f.UserName.isEmpty() ? "All Users" : f.UserName, true);
    p = AddLevel(p, "Application Data", true);
  }
  p = AddLevel(p, "Varnel Software", true);
  f.PrivateDataFolder = AddLevel(p, "Korrimo_Data", true);
  return f;
}

}  // namespace korrimo
