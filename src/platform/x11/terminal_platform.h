#pragma once

#include "platform/x11/real_platform.h"

namespace korrimo {

// The real system for the commands that run in a terminal, without a window:
// messages go to the standard error, and a program ended by a failure exits
// with status 1.
class TerminalPlatform : public RealPlatform {
 public:
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
  [[noreturn]] void EndProgram() override;
};

}  // namespace korrimo
