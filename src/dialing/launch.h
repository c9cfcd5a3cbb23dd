#pragma once

#include "store/state.h"

#include <QString>

namespace korrimo {

// The launcher that reads the hand-off file.
inline constexpr char kLauncherProgram[] = "brelm2";

// Starts an e-mail to `address` with the user's mail program: "mailto:" is
// put in front unless the address begins with it in any case.
void MailIt(State& state, const QString& address);

// Opens the web address with the user's browser.
void BrowseIt(State& state, const QString& address);

// The form of `path` used to start a program; Linux paths have no short
// form, so this is the path itself.
QString ShortName(const QString& path);

}  // namespace korrimo
