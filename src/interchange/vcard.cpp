#include "interchange/vcard.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <map>

namespace korrimo {
namespace {

constexpr int kFoldBytes = 75;

struct Property {
  QByteArray group;                              // upper case, "" when none
  QByteArray name;                               // upper case
  std::multimap<QByteArray, QByteArray> params;  // upper-case keys
  QByteArray value;
};

// Index of the first `c` outside double quotes, or -1.
qsizetype FindOutsideQuotes(const QByteArray& text, char c, qsizetype from = 0) {
  bool quoted = false;
  for (qsizetype i = from; i < text.size(); ++i) {
    if (text[i] == '"')
      quoted = !quoted;
    else if (text[i] == c && !quoted)
      return i;
  }
  return -1;
}

bool IsQuotedPrintableLine(const QByteArray& line) {
  const qsizetype colon = FindOutsideQuotes(line, ':');
  return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

// Physical lines joined into logical ones: a line that begins with a blank
// or a tab continues the one before, and so does the line after a
// quoted-printable line ending in its soft break "=".
std::vector<QByteArray> LogicalLines(const QByteArray& bytes) {
  std::vector<QByteArray> lines;
  bool softBreak = false;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (softBreak) {
      lines.back().chop(1);
      lines.back() += line;
    } else if (!lines.empty() && (line.startsWith(' ') || line.startsWith('\t'))) {
      lines.back() += line.mid(1);
    } else {
      lines.push_back(line);
    }
    softBreak = lines.back().endsWith('=') && IsQuotedPrintableLine(lines.back());
  }
  return lines;
}

// Bare vCard 2.1 parameters ("CELL", "QUOTED-PRINTABLE") get their key.
std::pair<QByteArray, QByteArray> Parameter(const QByteArray& text) {
  const qsizetype equals = text.indexOf('=');
  if (equals >= 0) return {text.left(equals).trimmed().toUpper(), text.mid(equals + 1)};
  const QByteArray bare = text.trimmed().toUpper();
  static const QList<QByteArray> encodings{"QUOTED-PRINTABLE", "BASE64", "8BIT", "7BIT"};
  return {encodings.contains(bare) ? "ENCODING" : "TYPE", bare};
}

std::optional<Property> ParseProperty(const QByteArray& line) {
  const qsizetype colon = FindOutsideQuotes(line, ':');
  if (colon <= 0) return std::nullopt;
  Property property;
  property.value = line.mid(colon + 1);
  const QByteArray head = line.left(colon);
  qsizetype start = 0;
  qsizetype end = FindOutsideQuotes(head, ';');
  const QByteArray fullName = head.left(end < 0 ? head.size() : end).trimmed().toUpper();
  const qsizetype dot = fullName.lastIndexOf('.');
  property.group = dot < 0 ? QByteArray() : fullName.left(dot);
  property.name = fullName.mid(dot + 1);
  while (end >= 0) {
    start = end + 1;
    end = FindOutsideQuotes(head, ';', start);
    auto [key, values] = Parameter(head.mid(start, end < 0 ? -1 : end - start));
    for (const QByteArray& value : values.split(','))
      property.params.emplace(key, QByteArray(value).replace('"', "").trimmed());
  }
  return property;
}

QByteArray ParamValue(const Property& property, const QByteArray& key) {
  const auto found = property.params.find(key);
  return found == property.params.end() ? QByteArray() : found->second;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

QByteArray QuotedPrintable(const QByteArray& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool escape = text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                        HexDigit(text[i + 2]) >= 0;
    if (escape) {
      bytes += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// The property's text: transfer encoding undone, then its character set.
QString ValueText(const Property& property) {
  const QByteArray encoding = ParamValue(property, "ENCODING").toUpper();
  QByteArray bytes = property.value;
  if (encoding == "QUOTED-PRINTABLE")
    bytes = QuotedPrintable(bytes);
  else if (encoding == "B" || encoding == "BASE64")
    bytes = QByteArray::fromBase64(bytes);
  const QByteArray charset = ParamValue(property, "CHARSET");
  if (!charset.isEmpty()) {
    QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) {
      QString text = decoder.decode(bytes);
      if (!decoder.hasError()) return text;
    }
  }
  return DecodeText(bytes);
}

// Splits at every `separator` that no backslash escapes, then undoes the
// escapes: vCard 2.1 escapes only ";", later versions also "\", "," and
// line breaks.
QStringList SplitUnescaped(const QString& text, QChar separator, bool version21) {
  QStringList parts{QString()};
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const QChar next = text[i + 1];
      if (next == ';' || (!version21 && (next == '\\' || next == ','))) {
        parts.back() += next;
        ++i;
        continue;
      }
      if (!version21 && (next == 'n' || next == 'N')) {
        parts.back() += '\n';
        ++i;
        continue;
      }
    }
    if (c == separator)
      parts.push_back(QString());
    else
      parts.back() += c;
  }
  for (QString& part : parts) part.replace("\r\n", "\n").replace('\r', '\n');
  return parts;
}

QString Unescaped(const QString& text, bool version21) {
  return SplitUnescaped(text, QChar(0), version21).join(QChar(0));
}

QString ComposedName(const QStringList& parts) {
  // N: family; given; additional; prefixes; suffixes
  QStringList ordered;
  for (int i : {3, 1, 2, 0, 4})
    if (i < parts.size() && !parts[i].trimmed().isEmpty()) ordered << parts[i].trimmed();
  return ordered.join(' ');
}

QString TypeNames(const Property& property) {
  QStringList types;
  const auto [first, last] = property.params.equal_range("TYPE");
  for (auto it = first; it != last; ++it) {
    const QString type = QString::fromLatin1(it->second).toLower();
    if (type != "pref" && type != "internet" && type != "voice" && !type.isEmpty()) types << type;
  }
  return types.join(' ');
}

QString TelValue(QString value) {
  for (const char* scheme : {"tel:", "callto:"})
    if (value.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
      return value.mid(qsizetype(qstrlen(scheme)));
  return value;
}

// One card while its properties are read.
class CardBuilder {
 public:
  void Add(const Property& property) {
    if (property.name == "VERSION") version21_ = property.value.trimmed() == "2.1";
    if (property.name == "BEGIN" || property.name == "END" || property.name == "VERSION") return;
    QString text = Unescaped(ValueText(property), version21_);
    if (property.name == "TEL") text = TelValue(text.trimmed());
    if (property.name == "FN") {
      card_.name = text.trimmed();
    } else if (property.name == "N") {
      composedName_ = ComposedName(SplitUnescaped(ValueText(property), ';', version21_));
    } else if (property.name == "NOTE") {
      card_.notes += (card_.notes.isEmpty() ? "" : "\n") + text;
    } else if (property.name == "CATEGORIES" && card_.category.isEmpty()) {
      card_.category = SplitUnescaped(ValueText(property), ',', version21_).first().trimmed();
    } else if (property.name == "TEL" || property.name == "EMAIL" || property.name == "X-ABLABEL" ||
               property.name == "X-KORRIMO-COLOUR") {
      items_.push_back({property.group, property.name, text.trimmed(), TypeNames(property)});
    }
  }

  Card Finish() {
    if (card_.name.isEmpty()) card_.name = composedName_;
    std::map<int, CardEntry> placed;
    std::map<QByteArray, QString> labels;
    static const QRegularExpression entryGroup("^ENTRY([1-9][0-9]?)$");
    for (const Item& item : items_) {
      const auto match = entryGroup.match(QString::fromLatin1(item.group));
      const int index = match.hasMatch() ? match.captured(1).toInt() - 1 : -1;
      if (index >= 0 && index < 25) {
        CardEntry& entry = placed[index];
        entry.index = index;
        SetField(entry, item);
      } else if (item.name == "X-ABLABEL") {
        labels[item.group] = item.value;
      } else if (item.name == "X-KORRIMO-COLOUR" && item.group.isEmpty()) {
        card_.colour = ParseColour(item.value);
      }
    }
    for (auto& [index, entry] : placed) card_.entries.push_back(entry);
    for (const Item& item : items_) {
      if (entryGroup.match(QString::fromLatin1(item.group)).hasMatch()) continue;
      const bool tel = item.name == "TEL";
      if (!tel && item.name != "EMAIL") continue;
      QString& main = tel ? card_.number : card_.email;
      if (main.isEmpty()) {
        main = item.value;
        continue;
      }
      CardEntry entry;
      entry.name = labels.contains(item.group) ? labels[item.group] : item.types;
      (tel ? entry.number : entry.email) = item.value;
      card_.entries.push_back(entry);
    }
    return card_;
  }

 private:
  struct Item {
    QByteArray group;
    QByteArray name;
    QString value;
    QString types;
  };

  static void SetField(CardEntry& entry, const Item& item) {
    if (item.name == "X-ABLABEL")
      entry.name = item.value;
    else if (item.name == "TEL")
      entry.number = item.value;
    else if (item.name == "EMAIL")
      entry.email = item.value;
    else
      entry.colour = ParseColour(item.value);
  }

  Card card_;
  QString composedName_;
  bool version21_ = false;
  std::vector<Item> items_;
};

QByteArray Escaped(QString text) {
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
  return out.toUtf8();
}

// Folds at 75 bytes, never inside a UTF-8 sequence.
void PutLine(QByteArray& out, QByteArray line) {
  int limit = kFoldBytes;
  while (line.size() > limit) {
    qsizetype cut = limit;
    while (cut > 1 && (uchar(line[cut]) & 0xC0) == 0x80) --cut;
    out += line.left(cut) + "\r\n ";
    line = line.mid(cut);
    limit = kFoldBytes - 1;
  }
  out += line + "\r\n";
}

void PutProperty(QByteArray& out, const QByteArray& name, const QString& value) {
  if (!value.isEmpty()) PutLine(out, name + ':' + Escaped(value));
}

}  // namespace

bool LooksLikeVCard(const QByteArray& bytes) {
  QByteArray start = bytes.left(64);
  if (start.startsWith("\xEF\xBB\xBF")) start = start.mid(3);
  return start.trimmed().toUpper().startsWith("BEGIN:VCARD");
}

CardFile ReadVCards(const QByteArray& bytes) {
  CardFile file;
  std::optional<CardBuilder> card;
  for (const QByteArray& line : LogicalLines(bytes)) {
    const std::optional<Property> property = ParseProperty(line);
    if (!property) continue;
    const QByteArray value = property->value.trimmed().toUpper();
    const bool bare = property->group.isEmpty();
    if (bare && property->name == "BEGIN" && value == "VCARD") {
      if (card) file.cards.push_back(card->Finish());
      card.emplace();
    } else if (bare && property->name == "END" && value == "VCARD") {
      if (card) file.cards.push_back(card->Finish());
      card.reset();
    } else if (card) {
      card->Add(*property);
    }
  }
  if (card) file.cards.push_back(card->Finish());
  if (file.cards.empty()) file.error = "no vCard (BEGIN:VCARD) in the file";
  return file;
}

QByteArray WriteVCards(const std::vector<Card>& cards) {
  QByteArray out;
  for (const Card& card : cards) {
    out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    PutLine(out, "FN:" + Escaped(card.name));
    PutLine(out, "N:" + Escaped(card.name) + ";;;;");
    PutProperty(out, "TEL", card.number);
    PutProperty(out, "EMAIL", card.email);
    PutProperty(out, "NOTE", card.notes);
    PutProperty(out, "CATEGORIES", card.category);
    if (card.colour) PutProperty(out, "X-KORRIMO-COLOUR", ColourText(*card.colour));
    for (std::size_t i = 0; i < card.entries.size(); ++i) {
      const CardEntry& entry = card.entries[i];
      const QByteArray group = "entry" + QByteArray::number(entry.index.value_or(int(i)) + 1) + '.';
      PutProperty(out, group + "X-ABLABEL", entry.name);
      PutProperty(out, group + "TEL", entry.number);
      PutProperty(out, group + "EMAIL", entry.email);
      if (entry.colour) PutProperty(out, group + "X-KORRIMO-COLOUR", ColourText(*entry.colour));
    }
    out += "END:VCARD\r\n";
  }
  return out;
}

}  // namespace korrimo
