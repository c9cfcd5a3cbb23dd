#pragma once

#include "platform/x11/real_platform.h"

namespace korrimo {

// The real system for the commands that run in a terminal, without a window:
// messages go to the standard error.
class TerminalPlatform : public RealPlatform {
 public:
  void ShowMessage(const QString& title, const QString& text, MessageIcon icon) override;
};

}  // namespace korrimo
