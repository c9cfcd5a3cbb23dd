/*
 * Works out the user's XDG data folder and creates its missing levels. DataHomeFrom makes the
 * choice from the values it is given, while UserDataHomePath supplies this process's environment
 * and password entry. UserDataHome adds the folder creation, and LoginName reads the same password
 * entry.
 */
#include "platform/x11/user_folders.h"

#include "platform/file_names.h"
#include "platform/make_folder.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

namespace korrimo {

namespace {

// An empty path is refused before QDir sees it, so an unset variable falls through to the next
// candidate.
bool IsAbsolute(const QString& path) { return !path.isEmpty() && QDir::isAbsolutePath(path); }

const passwd* Account() { return getpwuid(geteuid()); }

QString Environment(const char* name) { return DecodeName(qgetenv(name)); }

// Creates each missing level of `path` owner-only, from the root down.
void MakeLevels(const QString& path) {
  QString sofar;
  for (const QString& level : path.split('/', Qt::SkipEmptyParts)) {
    // For "/u/.local/share" the levels are "/u", "/u/.local" and then "/u/.local/share", in that
    // order.
    sofar += '/' + level;
    MakeFolderWithMode(sofar, 0700);
  }
}

}  // namespace

QString DataHomeFrom(const QString& xdgDataHome, const QString& home, const QString& passwdHome) {
  if (IsAbsolute(xdgDataHome)) return QDir::cleanPath(xdgDataHome);
  for (const QString& h : {home, passwdHome}) {
    // cleanPath drops a trailing slash, so a HOME of "/u/" gives "/u/.local/share".
    if (IsAbsolute(h)) return QDir::cleanPath(h + "/.local/share");
  }
  return "<bad>";
}

QString UserDataHomePath() {
  const passwd* account = Account();
  return DataHomeFrom(Environment("XDG_DATA_HOME"), Environment("HOME"),
                      account != nullptr ? DecodeName(account->pw_dir) : QString());
}

QString UserDataHome() {
  const QString folder = UserDataHomePath();
  // A failure shows when the program creates its own folder inside.
  if (folder != "<bad>") MakeLevels(folder);
  return folder;
}

QString LoginName() {
  const passwd* account = Account();
  return account != nullptr ? DecodeName(account->pw_name) : QString();
}

}  // namespace korrimo
