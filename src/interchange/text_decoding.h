#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace korrimo {

// The encodings contact files come in, besides UTF-16, which is turned into
// UTF-8 before anything else (TextBytes).
enum class TextEncoding { Utf8, Windows1252, ShiftJis };

// A file's text as bytes: without a UTF-8 byte-order mark, and UTF-16 with
// its byte-order mark (either byte order) turned into UTF-8. Other bytes are
// returned as they are, sharing `file`'s memory: keep `file` while the
// result is in use.
QByteArray TextBytes(const QByteArray& file);

bool IsUtf8(QByteArrayView bytes);

// UTF-8 when the bytes are valid UTF-8. Otherwise Windows-1252, unless they
// are valid Shift-JIS and read as Japanese rather than as Western text: a
// byte Windows-1252 leaves undefined, or more two-byte characters than
// accented letters beside plain ones, at least one of those characters made
// of two bytes above 0x7F. Western words whose accented letters are each
// followed by a plain one ("Conceição", "Müller") are often valid
// Shift-JIS too; they stay Windows-1252.
TextEncoding EncodingOf(QByteArrayView bytes);

// Text in one encoding. What Shift-JIS cannot hold becomes U+FFFD; invalid
// UTF-8 too.
class TextDecoder {
 public:
  explicit TextDecoder(TextEncoding encoding);
  QString operator()(QByteArrayView bytes);

 private:
  TextEncoding encoding_;
  QStringDecoder shiftJis_;
};

}  // namespace korrimo
