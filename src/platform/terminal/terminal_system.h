#pragma once

#include "platform/system.h"

namespace korrimo {

// The system for the commands that run in a terminal, without a window or a
// display: messages go to the standard error.
class TerminalSystem final : public System {
 public:
  QString ProgramFolder() override;
  bool IsSuperUser() override;
  QStringList GroupNames() override;
  QString UserDataFolder() override;
  QString UserName() override;
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
  [[noreturn]] void EndProgram() override;
  [[noreturn]] void EndProgramOnError() override;
};

}  // namespace korrimo
