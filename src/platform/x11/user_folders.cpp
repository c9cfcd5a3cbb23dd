#include "platform/x11/user_folders.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

namespace korrimo {

namespace {

bool IsAbsolute(const QString& path) { return !path.isEmpty() && QDir::isAbsolutePath(path); }

const passwd* Account() { return getpwuid(geteuid()); }

}  // namespace

QString DataHomeFrom(const QString& xdgDataHome, const QString& home, const QString& passwdHome) {
  if (IsAbsolute(xdgDataHome)) return QDir::cleanPath(xdgDataHome);
  for (const QString& h : {home, passwdHome}) {
    if (IsAbsolute(h)) return QDir::cleanPath(h + "/.local/share");
  }
  return "<bad>";
}

QString UserDataHome() {
  const passwd* account = Account();
  const QString folder =
      DataHomeFrom(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"),
                   account != nullptr ? QString::fromLocal8Bit(account->pw_dir) : QString());
  // A failure shows when the program creates its own folder inside.
  if (folder != "<bad>") QDir().mkpath(folder);
  return folder;
}

QString LoginName() {
  const passwd* account = Account();
  return account != nullptr ? QString::fromLocal8Bit(account->pw_name) : QString();
}

}  // namespace korrimo
