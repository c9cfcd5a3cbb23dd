#include "interchange/vcard.h"

#include "interchange/text_decoding.h"

#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <map>
#include <utility>

namespace korrimo {
namespace {

// Parameter values of a property that are looked at: no writer comes near,
// and more are passed over rather than held in memory.
constexpr int kMostParameters = 100;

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

// Whether a logical line is a quoted-printable property, found as the line
// grows so that each byte of its name and parameters is looked at once.
class HeadScan {
 public:
  bool QuotedPrintable(const QByteArray& line) {
    while (colon_ < 0 && scanned_ < line.size()) {
      const char c = line[scanned_++];
      if (c == '"') {
        quoted_ = !quoted_;
      } else if (c == ':' && !quoted_) {
        colon_ = scanned_ - 1;
        quotedPrintable_ = line.left(colon_).toUpper().contains("QUOTED-PRINTABLE");
      }
    }
    return quotedPrintable_;
  }

 private:
  qsizetype scanned_ = 0;
  qsizetype colon_ = -1;
  bool quoted_ = false;
  bool quotedPrintable_ = false;
};

// Physical lines joined into logical ones, one at a time: a line that begins
// with a blank or a tab continues the one before, and so does the line after
// a quoted-printable line ending in its soft break "=". A byte-order mark at
// a line's start (where files were put together) is dropped.
class FoldedLines {
 public:
  explicit FoldedLines(QByteArrayView bytes) : bytes_(bytes) {}

  std::optional<QByteArray> Next() {
    const std::optional<QByteArrayView> first = Physical();
    if (!first) return std::nullopt;
    QByteArray line = first->toByteArray();
    HeadScan head;
    for (qsizetype before = at_; const std::optional<QByteArrayView> next = Physical();
         before = at_) {
      if (line.endsWith('=') && head.QuotedPrintable(line)) {
        line.chop(1);
        line += *next;
      } else if (next->startsWith(' ') || next->startsWith('\t')) {
        line += next->sliced(1);
      } else {
        at_ = before;  // the next line's own
        break;
      }
    }
    return line;
  }

 private:
  std::optional<QByteArrayView> Physical() {
    if (at_ >= bytes_.size()) return std::nullopt;
    qsizetype end = bytes_.indexOf('\n', at_);
    if (end < 0) end = bytes_.size();
    QByteArrayView line = bytes_.sliced(at_, end - at_);
    at_ = end + 1;
    if (line.endsWith('\r')) line.chop(1);
    if (line.startsWith("\xEF\xBB\xBF")) line = line.sliced(3);
    return line;
  }

  QByteArrayView bytes_;
  qsizetype at_ = 0;
};

// "NAME:", "NAME;" or "group.NAME:" at the start: a property. Any other line
// continues the value before it: some writers put raw line breaks into notes.
bool BeginsLikeProperty(const QByteArray& line) {
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ':' || c == ';') return i > 0;
    const bool token = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    if (!token) return false;
  }
  return false;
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
  while (end >= 0 && property.params.size() < std::size_t(kMostParameters)) {
    start = end + 1;
    end = FindOutsideQuotes(head, ';', start);
    auto [key, values] = Parameter(head.mid(start, end < 0 ? -1 : end - start));
    for (qsizetype from = 0;
         from <= values.size() && property.params.size() < std::size_t(kMostParameters);) {
      qsizetype comma = values.indexOf(',', from);
      if (comma < 0) comma = values.size();
      property.params.emplace(key, values.mid(from, comma - from).replace('"', "").trimmed());
      from = comma + 1;
    }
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

// The property's text: transfer encoding undone, then its character set;
// without one, UTF-8 when valid, else the file's own 8-bit encoding.
QString ValueText(const Property& property, TextDecoder& legacy) {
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
  return IsUtf8(bytes) ? QString::fromUtf8(bytes) : legacy(bytes);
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
  explicit CardBuilder(TextDecoder& legacy) : legacy_(legacy) {}

  // The numbers, addresses, labels and colours kept so far.
  std::size_t Items() const { return items_.size(); }

  void Add(const Property& property) {
    if (property.name == "VERSION") version21_ = property.value.trimmed() == "2.1";
    if (property.name == "BEGIN" || property.name == "END" || property.name == "VERSION") return;
    QString text = Unescaped(ValueText(property, legacy_), version21_);
    if (property.name == "TEL") text = TelValue(text.trimmed());
    if (property.name == "FN") {
      card_.name = text.trimmed();
    } else if (property.name == "N") {
      composedName_ = ComposedName(SplitUnescaped(ValueText(property, legacy_), ';', version21_));
    } else if (property.name == "NOTE") {
      card_.notes += (card_.notes.isEmpty() ? "" : "\n") + text;
    } else if (property.name == "CATEGORIES" && card_.category.isEmpty()) {
      card_.category =
          SplitUnescaped(ValueText(property, legacy_), ',', version21_).first().trimmed();
    } else if (property.name == "ORG" && card_.organisation.isEmpty()) {
      // ORG: organisation; unit; ...
      card_.organisation =
          SplitUnescaped(ValueText(property, legacy_), ';', version21_).first().trimmed();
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

  TextDecoder& legacy_;
  Card card_;
  QString composedName_;
  bool version21_ = false;
  std::vector<Item> items_;
};

// The cards of a file, read one logical line at a time. A property is added
// to its card only when the next line shows that no raw line break
// continues it.
class CardReader {
 public:
  CardReader(TextEncoding legacy, const TakeCard& take) : legacy_(legacy), take_(take) {}

  // False when the reading is to stop: at an error, or when `take` wants no
  // more cards.
  bool Read(const QByteArray& line) {
    if (line.isEmpty()) {
      ++blankLines_;
      return true;
    }
    if (!BeginsLikeProperty(line)) {
      if (last_) last_->value += QByteArray(blankLines_ + 1, '\n') + line;
      blankLines_ = 0;
      return true;
    }
    blankLines_ = 0;
    if (!AddLast()) return false;
    std::optional<Property> property = ParseProperty(line);
    if (!property) return true;
    if (Marks(*property, "BEGIN")) {
      if (!Close()) return false;
      card_.emplace(legacy_);
    } else if (Marks(*property, "END")) {
      return Close();
    } else if (card_) {
      last_ = std::move(property);
    }
    return true;
  }

  // The error after the last line: why the reading stopped, or that the file
  // had no card.
  QString End() {
    if (Close() && cards_ == 0) return "no vCard (BEGIN:VCARD) in the file";
    return error_;
  }

  QString Error() const { return error_; }

 private:
  static bool Marks(const Property& property, const char* name) {
    return property.group.isEmpty() && property.name == name &&
           property.value.trimmed().toUpper() == "VCARD";
  }

  bool AddLast() {
    if (!last_) return true;
    card_->Add(*std::exchange(last_, {}));
    if (card_->Items() <= std::size_t(kMostValuesPerCard)) return true;
    error_ = QString("card %1 has more than %2 numbers, addresses and labels")
                 .arg(cards_ + 1)
                 .arg(kMostValuesPerCard);
    return false;
  }

  // Hands the open card, if any, on.
  bool Close() {
    if (!AddLast()) return false;
    if (!card_) return true;
    ++cards_;
    const bool more = take_(card_->Finish());
    card_.reset();
    return more;
  }

  TextDecoder legacy_;
  const TakeCard& take_;
  std::optional<CardBuilder> card_;
  std::optional<Property> last_;
  int blankLines_ = 0;
  int cards_ = 0;
  QString error_;
};

}  // namespace

bool LooksLikeVCard(const QByteArray& bytes) {
  const QByteArray start = bytes.left(256);
  return TextBytes(start).trimmed().toUpper().startsWith("BEGIN:VCARD");
}

QString ReadVCards(const QByteArray& bytes, const TakeCard& take) {
  const QByteArray text = TextBytes(bytes);
  const TextEncoding encoding = EncodingOf(text);
  CardReader reader(encoding == TextEncoding::Utf8 ? TextEncoding::Windows1252 : encoding, take);
  FoldedLines lines(text);
  while (const std::optional<QByteArray> line = lines.Next())
    if (!reader.Read(*line)) return reader.Error();
  return reader.End();
}

CardFile ReadVCards(const QByteArray& bytes) {
  return CollectCards([&bytes](const TakeCard& take) { return ReadVCards(bytes, take); });
}

}  // namespace korrimo
