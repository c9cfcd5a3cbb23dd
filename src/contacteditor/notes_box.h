#pragma once

#include <QByteArray>
#include <QString>

class QPlainTextEdit;

namespace korrimo {

// The text a notes box holds, character for character, with "\n" line
// breaks (QPlainTextEdit::toPlainText turns no-break spaces into blanks).
QString BoxText(const QPlainTextEdit& box);

// The bytes to store for notes loaded as `loaded`, which the box showed as
// `loadedText` and now shows as `text`: the loaded bytes unchanged while
// the text is as loaded (lone CR or LF, any byte, all kept), otherwise the
// text with CR LF line breaks.
QByteArray NotesToStore(const QByteArray& loaded, const QString& loadedText, const QString& text);

}  // namespace korrimo
