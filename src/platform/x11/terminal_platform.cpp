/*
 * Prints each message to the standard error as one line, "title: text", both trimmed, and ignores
 * the icon.
 */
#include "platform/x11/terminal_platform.h"

#include <cstdio>

namespace korrimo {

void TerminalPlatform::ShowMessage(const QString& title, const QString& text, MessageIcon) {
  std::fputs((title.trimmed() + ": " + text.trimmed() + '\n').toLocal8Bit().constData(), stderr);
}

}  // namespace korrimo
