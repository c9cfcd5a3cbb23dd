#include "platform/x11/terminal_platform.h"

#include <unistd.h>
#include <cstdio>

namespace korrimo {

void TerminalPlatform::ShowMessage(const QString& title, const QString& text, MessageIcon) {
  std::fputs((title.trimmed() + ": " + text.trimmed() + '\n').toLocal8Bit().constData(), stderr);
}

void TerminalPlatform::EndProgram() {
  std::fflush(nullptr);
  _exit(1);
}

}  // namespace korrimo
