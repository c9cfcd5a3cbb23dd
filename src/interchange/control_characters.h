#pragma once

#include <QString>

namespace korrimo {

// Control characters are those that steer a terminal or a line rather than
// show: the C0 and C1 controls with DEL, the line and paragraph separators
// and the marks that change the direction of text.

// The text with each run of control characters a blank ("Ann\r\nLee" is
// "Ann Lee"): a field of one line, as a name, a number or an address, can
// hold neither a line break nor an escape.
QString WithoutControlCharacters(const QString& text);

// The text with its control characters made visible, for a terminal: the C0
// ones and DEL in caret notation ("^[" for ESC, "^@" for NUL, "^?" for DEL),
// the others as "<U+009B>".
QString ControlCharactersShown(const QString& text);

}  // namespace korrimo
