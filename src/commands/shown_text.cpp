/*
 * Turns a file name into text a terminal can show, writing each lone surrogate as "\x" and its low
 * byte.
 */
#include "commands/shown_text.h"

#include "interchange/control_characters.h"

namespace korrimo {

QString ShownFileName(const QString& name) {
  const QString shown = ControlCharactersShown(name);
  QString result;
  result.reserve(shown.size());
  for (qsizetype i = 0; i < shown.size(); ++i) {
    const QChar c = shown[i];
    if (c.isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate()) {
      result += c;
      result += shown[++i];
    } else if (c.isLowSurrogate() || c.isHighSurrogate()) {
      // For example, a lone U+DCFC gives 0xFC and is written as "\xFC".
      result += "\\x" + QString::number(c.unicode() & 0xFF, 16).toUpper();
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace korrimo
