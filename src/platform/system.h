#pragma once

#include <QString>
#include <QStringList>

namespace korrimo {

enum class MessageIcon { Information, Warning, Critical };

// What the store and the commands without a window need from outside the
// program: its folder, the account, messages and ending. `Platform` adds
// the desktop; the terminal's implementation has this part alone.
class System {
 public:
  virtual ~System() = default;

  // The executable's folder, ending with "/".
  virtual QString ProgramFolder() = 0;
  // Whether this process runs as the superuser.
  virtual bool IsSuperUser() = 0;
  // The names of the groups this process holds (its own and the supplementary
  // ones); a group without a name is left out.
  virtual QStringList GroupNames() = 0;
  // The user's application-data folder without a trailing "/", or "<bad>".
  virtual QString UserDataFolder() = 0;
  // The login name, or "" when it cannot be found.
  virtual QString UserName() = 0;

  // A modal box with the program's title and an OK button only.
  virtual void ShowMessage(const QString& title, const QString& text, MessageIcon icon) = 0;
  // Ends the process at once, saving nothing further.
  [[noreturn]] virtual void EndProgram() = 0;
  // The same after a fatal error has been shown: the exit status tells a
  // session manager or a script that the program failed.
  [[noreturn]] virtual void EndProgramOnError() = 0;
};

}  // namespace korrimo
