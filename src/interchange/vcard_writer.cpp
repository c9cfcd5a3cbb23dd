/*
 * Turns cards into vCard text. WriteVCards makes one CardWriter over a shared output buffer and
 * hands it each card in turn. For each card the writer appends BEGIN and VERSION, then FN, N, UID,
 * TEL, EMAIL, NOTE, CATEGORIES and colour, then each entry as a numbered group, then END. Every
 * property line goes through PutLine, which folds it. Text values go through Escaped. Values sent
 * through PutText are dropped when empty, so a card with no number writes no TEL line, while FN
 * and N are always written.
 */
#include "interchange/vcard_writer.h"

#include "interchange/control_characters.h"
#include "interchange/name_parts.h"
#include "interchange/number_notation.h"

#include <QByteArrayList>

namespace korrimo {
namespace {

constexpr int kFoldBytes = 75;

QByteArray Escaped(QString text) {
  // CR LF and a lone CR both become LF first, so "a\r\nb" gives one "\n" escape, not two.
  text.replace("\r\n", "\n").replace('\r', '\n');
  QString out;
  for (const QChar c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\\' || c == ',' || c == ';') {
      out += QChar('\\');
      out += c;
    } else
      out += c;
  }
  // Line breaks become "\n", and backslash, comma and semicolon get a backslash before them, so a
  // value "a;b" is written "a\;b".
  return out.toUtf8();
}

// A text value of one line.
QByteArray OneLine(const QString& text) { return Escaped(WithoutControlCharacters(text)); }

// Folds at 75 bytes, never inside a UTF-8 sequence.
void PutLine(QByteArray& out, QByteArray line) {
  // The first line may hold 75 bytes, and each continuation line begins with the blank added at
  // the fold, so it carries 74 more. A 200-byte ASCII line gives pieces of 75, 74 and 51 bytes.
  int limit = kFoldBytes;
  while (line.size() > limit) {
    // Steps the cut back past UTF-8 continuation bytes (10xxxxxx), so a multibyte character stays
    // whole on one side; cut stays at least 1, so each pass shortens the line.
    qsizetype cut = limit;
    while (cut > 1 && (uchar(line[cut]) & 0xC0) == 0x80) --cut;
    out += line.left(cut) + "\r\n ";
    line = line.mid(cut);
    limit = kFoldBytes - 1;
  }
  out += line + "\r\n";
}

class CardWriter {
 public:
  CardWriter(QByteArray& out, VCardVersion version) : out_(out), version_(version) {}

  void Write(const Card& card) {
    out_ += version_ == VCardVersion::Four ? "BEGIN:VCARD\r\nVERSION:4.0\r\n"
                                           : "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    PutLine(out_, "FN:" + OneLine(NameOrFallback(card)));
    PutLine(out_, "N:" + NameValue(SplitName(card.name)));
    if (!card.uid.isEmpty())
      PutLine(out_, "UID:" + (version_ == VCardVersion::Four ? "urn:uuid:" : QByteArray()) +
                        card.uid.toUtf8());
    PutAddress("TEL", PhoneFileNumber(card.number));
    PutAddress("EMAIL", card.email);
    PutText("NOTE", Escaped(card.notes));
    PutText("CATEGORIES", OneLine(card.category));
    if (card.colour) PutText("X-KORRIMO-COLOUR", ColourText(*card.colour).toUtf8());
    for (std::size_t i = 0; i < card.entries.size(); ++i) {
      const CardEntry& entry = card.entries[i];
      // A stored index keeps an entry's group number; without one its position is used, so the
      // third entry becomes "entry3.".
      const QByteArray group = "entry" + QByteArray::number(entry.index.value_or(int(i)) + 1) + '.';
      PutText(group + "X-ABLABEL", OneLine(entry.name));
      PutAddress(group + "TEL", PhoneFileNumber(entry.number));
      PutAddress(group + "EMAIL", entry.email);
      if (entry.colour) PutText(group + "X-KORRIMO-COLOUR", ColourText(*entry.colour).toUtf8());
    }
    out_ += "END:VCARD\r\n";
  }

 private:
  static QByteArray NameValue(const NameParts& name) {
    QByteArrayList parts;
    for (const QString* part :
         {&name.family, &name.given, &name.additional, &name.prefixes, &name.suffixes})
      parts << OneLine(*part);
    return parts.join(';');
  }

  void PutText(const QByteArray& name, const QByteArray& value) {
    if (!value.isEmpty()) PutLine(out_, name + ':' + value);
  }

  // A number or an e-mail address: 3.0 has no escapes in them.
  void PutAddress(const QByteArray& name, const QString& value) {
    PutText(name, version_ == VCardVersion::Four ? OneLine(value)
                                                 : WithoutControlCharacters(value).toUtf8());
  }

  QByteArray& out_;
  VCardVersion version_;
};

}  // namespace

QByteArray WriteVCards(const std::vector<Card>& cards, VCardVersion version) {
  QByteArray out;
  CardWriter writer(out, version);
  for (const Card& card : cards) writer.Write(card);
  return out;
}

}  // namespace korrimo
