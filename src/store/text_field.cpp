/*
 * Converts between Unicode text and the single-byte Windows-1252 code page of the data files'
 * 60-byte, blank-padded text fields. Characters are converted one at a time, and only the range
 * 0x80..0x9F goes through the table. The field functions are built on these conversions and on
 * trimming trailing blanks.
 */
#include "store/text_field.h"

#include <array>
#include <cstring>

namespace korrimo {
namespace {

// Unicode of the bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QChar FromByte(unsigned char b) {
  // Every byte outside 0x80..0x9F has the same value as its code point.
  if (b < 0x80 || b > 0x9F) return QChar(char16_t(b));
  const char16_t u = kHighTable[b - 0x80];
  return QChar(u != 0 ? u : char16_t(b));
}

char ToByte(QChar c) {
  const char16_t u = c.unicode();
  // Other characters are searched for in the table. An undefined entry matches its own C1 code
  // point, and anything unmatched becomes '?'.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (std::size_t i = 0; i < kHighTable.size(); ++i) {
    if (kHighTable[i] == u || (kHighTable[i] == 0 && u == 0x80 + i)) return char(0x80 + i);
  }
  return '?';
}

bool IsLatin1Only(QByteArrayView bytes) {
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    if (u >= 0x80 && u <= 0x9F) return false;
  }
  return true;
}

}  // namespace

QByteArray ToCodePage(const QString& text) {
  // Each UTF-16 unit gives one byte, so each half of a surrogate pair becomes '?'.
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) out[i] = ToByte(text[i]);
  return out;
}

QString FromCodePage(QByteArrayView bytes) {
  // Outside 0x80..0x9F Windows-1252 is Latin-1, which Qt converts fastest.
  if (IsLatin1Only(bytes)) return QString::fromLatin1(bytes);
  QString out(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i)
    out[i] = FromByte(static_cast<unsigned char>(bytes[i]));
  return out;
}

void PutTextField(char* field, const QString& text) {
  // The text is cut to 60 characters before conversion, and one byte per character always fits the
  // field. Padding comes first, so "Ann" gives 3 bytes followed by 57 blanks.
  const QByteArray bytes = ToCodePage(text.left(kTextFieldBytes));
  std::memset(field, ' ', kTextFieldBytes);
  std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
}

QString GetTextField(const char* field) {
  return FromCodePage(QByteArrayView(field, TextFieldLength(field)));
}

int TextFieldLength(const char* field) {
  int length = kTextFieldBytes;
  while (length > 0 && field[length - 1] == ' ') --length;
  return length;
}

QString WithoutLeadingBlanks(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text[start] == u' ') ++start;
  return text.mid(start);
}

QString WithoutTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.left(end);
}

}  // namespace korrimo
