#include "interchange/text_decoding.h"

#include "store/text_field.h"

namespace korrimo {
namespace {

constexpr char kShiftJisName[] = "Shift_JIS";
// Shift-JIS is checked in pieces of about this size, so that a big file is
// never held twice.
constexpr qsizetype kPieceBytes = 64 * 1024;

bool IsContinuation(uchar byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0: no overlong forms,
// no surrogates, nothing above U+10FFFF.
qsizetype Utf8SequenceAt(QByteArrayView bytes, qsizetype at) {
  const uchar lead = uchar(bytes[at]);
  if (lead < 0x80) return 1;
  const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || at + length > bytes.size()) return 0;
  const uchar second = uchar(bytes[at + 1]);
  if (!IsContinuation(second)) return 0;
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  for (qsizetype i = 2; i < length; ++i)
    if (!IsContinuation(uchar(bytes[at + i]))) return 0;
  return length;
}

// The bytes Windows-1252 leaves undefined: no Western text has them, while
// Shift-JIS uses them as either byte of its two-byte characters.
bool UndefinedIn1252(uchar byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool IsAsciiLetter(uchar byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }

bool IsLatinLetterIn1252(uchar byte) {
  const bool accented = byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
  const bool extra = byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9A || byte == 0x9C ||
                     byte == 0x9E || byte == 0x9F;  // Š Œ Ž š œ ž Ÿ
  return accented || extra;
}

// Accented letters beside a plain one, as Western words have them.
qsizetype WesternLetters(QByteArrayView bytes) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (!IsLatinLetterIn1252(uchar(bytes[i]))) continue;
    const bool before = i > 0 && IsAsciiLetter(uchar(bytes[i - 1]));
    const bool after = i + 1 < bytes.size() && IsAsciiLetter(uchar(bytes[i + 1]));
    if (before || after) ++count;
  }
  return count;
}

bool IsShiftJisLead(uchar byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsShiftJisTrail(uchar byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// What the bytes show as Shift-JIS: whether they are valid, how many
// two-byte characters they hold, and how many of those cannot be Western
// text.
struct ShiftJisShape {
  bool valid = true;
  qsizetype twoByte = 0;
  qsizetype notWestern = 0;
  bool undefinedIn1252 = false;
};

ShiftJisShape ShapeAsShiftJis(QByteArrayView bytes) {
  ShiftJisShape shape;
  QStringDecoder decoder(kShiftJisName, QStringDecoder::Flag::Stateless);
  shape.valid = decoder.isValid();
  qsizetype pieceStart = 0;
  qsizetype i = 0;
  while (shape.valid && i < bytes.size()) {
    const uchar byte = uchar(bytes[i]);
    if (IsShiftJisLead(byte)) {
      const uchar trail = i + 1 < bytes.size() ? uchar(bytes[i + 1]) : 0;
      shape.valid = IsShiftJisTrail(trail);
      ++shape.twoByte;
      const bool undefined = UndefinedIn1252(byte) || UndefinedIn1252(trail);
      if (undefined || trail >= 0x80) ++shape.notWestern;
      shape.undefinedIn1252 = shape.undefinedIn1252 || undefined;
      i += 2;
    } else {
      // ASCII and the one-byte katakana.
      shape.valid = byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF);
      i += 1;
    }
    // Characters the table does not hold are found by the decoder.
    if (shape.valid && (i - pieceStart >= kPieceBytes || i >= bytes.size())) {
      (void)decoder.decode(bytes.sliced(pieceStart, i - pieceStart));
      shape.valid = !decoder.hasError();
      pieceStart = i;
    }
  }
  return shape;
}

bool ReadsAsJapanese(QByteArrayView bytes) {
  const ShiftJisShape shape = ShapeAsShiftJis(bytes);
  if (!shape.valid || shape.twoByte == 0) return false;
  return shape.undefinedIn1252 || (shape.notWestern > 0 && shape.twoByte > WesternLetters(bytes));
}

}  // namespace

QByteArray TextBytes(const QByteArray& file) {
  if (file.startsWith("\xEF\xBB\xBF"))
    return QByteArray::fromRawData(file.constData() + 3, file.size() - 3);
  const bool little = file.startsWith("\xFF\xFE");
  if (!little && !file.startsWith("\xFE\xFF"))
    return QByteArray::fromRawData(file.constData(), file.size());
  QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                       QStringDecoder::Flag::Stateless);
  return QString(utf16.decode(QByteArrayView(file).sliced(2))).toUtf8();
}

bool IsUtf8(QByteArrayView bytes) {
  for (qsizetype i = 0; i < bytes.size();) {
    const qsizetype length = Utf8SequenceAt(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

TextEncoding EncodingOf(QByteArrayView bytes) {
  if (IsUtf8(bytes)) return TextEncoding::Utf8;
  return ReadsAsJapanese(bytes) ? TextEncoding::ShiftJis : TextEncoding::Windows1252;
}

TextDecoder::TextDecoder(TextEncoding encoding)
    : encoding_(encoding),
      shiftJis_(encoding == TextEncoding::ShiftJis
                    ? QStringDecoder(kShiftJisName, QStringDecoder::Flag::Stateless)
                    : QStringDecoder()) {}

QString TextDecoder::operator()(QByteArrayView bytes) {
  switch (encoding_) {
    case TextEncoding::Utf8:
      return QString::fromUtf8(bytes);
    case TextEncoding::ShiftJis:
      return shiftJis_.decode(bytes);
    case TextEncoding::Windows1252:
      break;
  }
  return FromCodePage(bytes);
}

}  // namespace korrimo
