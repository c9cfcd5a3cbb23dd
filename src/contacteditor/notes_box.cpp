/*
 * Reads a notes box's text with plain "\n" breaks and picks the bytes to store.
 */
#include "contacteditor/notes_box.h"

#include "store/notes.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace korrimo {

QString BoxText(const QPlainTextEdit& box) {
  QString text = box.document()->toRawText();
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
  }
  return text;
}

QByteArray NotesToStore(const QByteArray& loaded, const QString& loadedText, const QString& text) {
  // Comparing text rather than bytes lets an untouched box store the loaded bytes exactly.
  return text == loadedText ? loaded : NotesBytes(text);
}

}  // namespace korrimo
