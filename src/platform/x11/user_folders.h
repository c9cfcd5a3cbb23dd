#pragma once

#include <QString>

namespace korrimo {

// The user's data folder by the XDG rule, without a trailing "/":
// `xdgDataHome` when it is an absolute path, otherwise ".local/share" in
// `home` and failing that in `passwdHome` (each only when absolute), or
// "<bad>" when there is none.
QString DataHomeFrom(const QString& xdgDataHome, const QString& home, const QString& passwdHome);

// DataHomeFrom with this process's environment and account. Names keep every
// byte they have on disk (see DecodeName).
QString UserDataHomePath();

// UserDataHomePath, with the levels that are missing created owner-only, as
// the XDG rule asks, since the program adds only one level at a time below it.
QString UserDataHome();

// The login name of the effective user, or "" when it cannot be found.
QString LoginName();

}  // namespace korrimo
