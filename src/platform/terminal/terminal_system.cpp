#include "platform/terminal/terminal_system.h"

#include "platform/executable_folder.h"
#include "platform/x11/account.h"
#include "platform/x11/user_folders.h"

#include <cstdio>
#include <cstdlib>

namespace korrimo {
namespace {

// What was printed reaches its reader; nothing else is left to tidy.
[[noreturn]] void EndWith(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

QString TerminalSystem::ProgramFolder() { return ExecutableFolder(); }
bool TerminalSystem::IsSuperUser() { return korrimo::IsSuperUser(); }
QStringList TerminalSystem::GroupNames() { return HeldGroupNames(); }
QString TerminalSystem::UserDataFolder() { return UserDataHome(); }
QString TerminalSystem::UserName() { return LoginName(); }

void TerminalSystem::ShowMessage(const QString& title, const QString& text, MessageIcon) {
  std::fputs((title.trimmed() + ": " + text.trimmed() + '\n').toLocal8Bit().constData(), stderr);
}

void TerminalSystem::EndProgram() { EndWith(EXIT_SUCCESS); }
void TerminalSystem::EndProgramOnError() { EndWith(EXIT_FAILURE); }

}  // namespace korrimo
