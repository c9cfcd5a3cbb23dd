#pragma once

#include <QByteArray>
#include <QString>

namespace korrimo::test {

// The text in UTF-16 of either byte order, with its byte-order mark, as
// Windows programs save "Unicode" files.
inline QByteArray Utf16(const QString& text, bool littleEndian) {
  QByteArray bytes;
  for (const QChar c : QString(QChar(0xFEFF)) + text) {
    const char low = char(c.unicode() & 0xFF);
    const char high = char(c.unicode() >> 8);
    bytes += littleEndian ? low : high;
    bytes += littleEndian ? high : low;
  }
  return bytes;
}

}  // namespace korrimo::test
