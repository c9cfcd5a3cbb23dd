/*
 * Reads contacts from CSV bytes and writes them back out. Reading decodes the text, picks the
 * separator from the header line and maps each header to a Column. That is either this program's
 * "Entry N field" columns or KindOfHeader's kind, with Google type columns linked in. Each row is
 * shape-checked, decoded and made into a Card by CardFrom, then handed to `take` until it refuses.
 * Writing puts out six fixed columns plus four per entry place, in UTF-8 with a byte order mark
 * and CRLF line ends.
 */
#include "interchange/csv.h"

#include "interchange/control_characters.h"
#include "interchange/csv_headers.h"
#include "interchange/csv_records.h"
#include "interchange/text_decoding.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <functional>

namespace korrimo {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// Headers named in a refusal, and the characters shown of each.
constexpr int kHeadersShown = 12;
constexpr int kHeaderCharsShown = 40;

// What one column of the file holds.
struct Column {
  ColumnKind kind = ColumnKind::Ignored;
  // Any column that is not one of this program's entry columns keeps -1.
  int entry = -1;  // 0..24 for this program's own entry columns
  QString header;
  // -1 when no type column was found.
  int label = -1;  // the column with the type of this one's numbers or addresses
};

Column EntryColumn(const QRegularExpressionMatch& match, const QString& header) {
  const QString field = match.captured(2);
  // The regex allows only four words, so anything other than name, telephone or e-mail is colour.
  const ColumnKind kind = field == "name"        ? ColumnKind::Name
                          : field == "telephone" ? ColumnKind::Phone
                          : field == "e-mail"    ? ColumnKind::Email
                                                 : ColumnKind::Colour;
  // "Entry 3 Telephone" gives Phone with entry 2. The header is kept untrimmed here, but trimmed
  // for other columns.
  return {kind, match.captured(1).toInt() - 1, header};
}

Column ColumnFor(const QString& header) {
  // Only entries 1..25 match. "entry 26 name" falls through to KindOfHeader.
  static const QRegularExpression entry(
      "^entry ([1-9]|1[0-9]|2[0-5]) (name|telephone|e-mail|colour)$");
  // The header is trimmed and lowercased first, so " Entry 3 Name" matches.
  const auto match = entry.match(header.trimmed().toLower());
  if (match.hasMatch()) return EntryColumn(match, header);
  return {KindOfHeader(header), -1, header.trimmed()};
}

// Google Contacts gives the type of the numbers and addresses in a column
// beside them: "Phone 1 - Type" (or "- Label") for "Phone 1 - Value".
void LinkLabelColumns(std::vector<Column>& columns) {
  QHash<QString, int> byHeader;
  for (std::size_t i = 0; i < columns.size(); ++i)
    byHeader.insert(columns[i].header.toLower(), int(i));
  static const QRegularExpression value("^(.*) - value$",
                                        QRegularExpression::CaseInsensitiveOption);
  for (Column& column : columns) {
    const QRegularExpressionMatch match = value.match(column.header);
    if (!match.hasMatch()) continue;
    const QString field = match.captured(1).toLower();
    // "Phone 1 - Value" looks for "phone 1 - type", else "phone 1 - label", else -1. Column
    // headers were trimmed in ColumnFor but not lowercased, so the match ignores case.
    column.label = byHeader.value(field + " - type", byHeader.value(field + " - label", -1));
  }
}

// The type a row gives a column's values; the primary one's is marked "* ".
QString LabelIn(const Column& column, const QStringList& record) {
  // A row too short to reach the type column gives no type.
  if (column.label < 0 || column.label >= record.size()) return {};
  QString label = record[column.label].trimmed();
  // "* Mobile" becomes "Mobile".
  if (label.startsWith('*')) label = label.mid(1).trimmed();
  return label;
}

// ReadCsv refuses a header row in which no column passes this test.
bool HoldsContacts(const Column& column) {
  switch (column.kind) {
    case ColumnKind::Ignored:
    case ColumnKind::Notes:
    case ColumnKind::Category:
    case ColumnKind::Colour:
      return false;
    default:
      return true;
  }
}

// Google's exports put several values into one cell, separated by " ::: ":
// the first `most` of them.
QStringList Values(const QString& cell, qsizetype most) {
  static const QString separator = " ::: ";
  QStringList values;
  // Blank values are dropped and do not count toward `most`: "a ::: ::: b" gives "a", "b". The
  // loop ends once `from` passes the end of the cell.
  for (qsizetype from = 0; from <= cell.size() && values.size() < most;) {
    qsizetype end = cell.indexOf(separator, from);
    if (end < 0) end = cell.size();
    const QString value = cell.mid(from, end - from).trimmed();
    if (!value.isEmpty()) values << value;
    from = end + separator.size();
  }
  return values;
}

// A number or address of a row, with the column it came from and the type
// the row gives it.
struct Further {
  const Column* column;
  QString value;
  QString label;
};

// The main number is the first that is not a fax or pager number, if there
// is one; the main address the first. Every other becomes an entry named
// after its type, or its column where the row gives none, in the order of
// the columns.
void PutFurther(Card& card, const std::vector<Further>& values) {
  // This builds a predicate testing a value's column kind.
  auto kind = [](ColumnKind k) { return [k](const Further& f) { return f.column->kind == k; }; };
  auto number = std::find_if(values.begin(), values.end(), kind(ColumnKind::Phone));
  if (number == values.end())
    number = std::find_if(values.begin(), values.end(), kind(ColumnKind::OtherNumber));
  const auto email = std::find_if(values.begin(), values.end(), kind(ColumnKind::Email));
  for (auto it = values.begin(); it != values.end(); ++it) {
    const bool isEmail = it->column->kind == ColumnKind::Email;
    // Either iterator may be end, which never equals a real element. In that case every value of
    // that kind becomes an entry.
    if (it == number || it == email) {
      (isEmail ? card.email : card.number) = it->value;
      continue;
    }
    CardEntry entry;
    entry.name = it->label.isEmpty() ? it->column->header : it->label;
    (isEmail ? entry.email : entry.number) = it->value;
    card.entries.push_back(entry);
  }
}

void PutEntryField(std::vector<CardEntry>& placed, const Column& column, const QString& cell) {
  // `placed` is kept sorted by entry place. A later column of the same place fills the same
  // CardEntry. Columns "Entry 5 Name" then "Entry 2 Telephone" give places 2, 5.
  auto found = std::find_if(placed.begin(), placed.end(),
                            [&column](const CardEntry& e) { return e.index == column.entry; });
  if (found == placed.end()) {
    found = placed.insert(
        std::upper_bound(placed.begin(), placed.end(), column.entry,
                         [](int index, const CardEntry& e) { return index < *e.index; }),
        CardEntry{column.entry, {}, {}, {}, {}});
  }
  if (column.kind == ColumnKind::Name)
    found->name = cell;
  else if (column.kind == ColumnKind::Phone)
    found->number = cell;
  else if (column.kind == ColumnKind::Email)
    found->email = cell;
  else
    found->colour = ParseColour(cell);
}

// A row's name and organisation, the first non-empty cell of each kind.
class RowName {
 public:
  void Put(ColumnKind kind, const QString& cell) {
    QString& part = parts_[std::size_t(kind)];
    // Only the first cell of a kind that is non-empty after trimming is kept. A blank cell leaves
    // room for a later one.
    if (part.isEmpty()) part = cell.trimmed();
  }
  // The full name, else first, middle and last name.
  QString Name() const {
    if (!At(ColumnKind::Name).isEmpty()) return At(ColumnKind::Name);
    QStringList name{At(ColumnKind::First), At(ColumnKind::Middle), At(ColumnKind::Last)};
    name.removeAll(QString());
    // First "Ann", middle "" and last "Lee" give "Ann Lee".
    return name.join(' ');
  }
  QString Organisation() const { return At(ColumnKind::Organisation); }

 private:
  const QString& At(ColumnKind kind) const { return parts_[std::size_t(kind)]; }
  // There is one slot for each ColumnKind value up to Colour.
  std::array<QString, std::size_t(ColumnKind::Colour) + 1> parts_;
};

// The row's card, or nothing when it has more than kMostValuesPerCard
// numbers and addresses.
std::optional<Card> CardFrom(const std::vector<Column>& columns, const QStringList& record) {
  Card card;
  std::vector<CardEntry> placed;
  RowName name;
  std::vector<Further> further;
  // Cells beyond the header's columns are ignored. A short row leaves its last columns unread.
  for (qsizetype i = 0; i < record.size() && i < qsizetype(columns.size()); ++i) {
    const Column& column = columns[std::size_t(i)];
    const QString& cell = record[i];
    if (column.entry >= 0) {
      // Empty entry cells are skipped so that they create no entry.
      if (!cell.isEmpty()) PutEntryField(placed, column, cell.trimmed());
      continue;
    }
    switch (column.kind) {
      case ColumnKind::Name:
      case ColumnKind::First:
      case ColumnKind::Middle:
      case ColumnKind::Last:
      case ColumnKind::Organisation:
        name.Put(column.kind, cell);
        break;
      case ColumnKind::Notes:
        // A later Notes column replaces an earlier one's text.
        card.notes = QString(cell).replace("\r\n", "\n");
        break;
      case ColumnKind::Category:
        // Only the first value of a " ::: " list becomes the category.
        if (const QStringList first = Values(cell, 1); !first.isEmpty()) card.category = first[0];
        break;
      case ColumnKind::Colour:
        card.colour = ParseColour(cell);
        break;
      case ColumnKind::Phone:
      case ColumnKind::OtherNumber:
      case ColumnKind::Email:
        for (const QString& value :
             Values(cell, kMostValuesPerCard + 1 - qsizetype(further.size())))
          further.push_back({&column, value, LabelIn(column, record)});
        break;
      case ColumnKind::Ignored:
        break;
    }
  }
  if (further.size() > std::size_t(kMostValuesPerCard)) return std::nullopt;
  card.name = name.Name();
  card.organisation = name.Organisation();
  PutFurther(card, further);
  // Entries from this program's own columns come before those made by PutFurther.
  card.entries.insert(card.entries.begin(), placed.begin(), placed.end());
  return card;
}

// The separator the header row uses most: comma, semicolon or tab.
char SeparatorOf(QByteArrayView text) {
  // The header is the bytes before the first newline. Without one, indexOf gives -1, the view is
  // empty and the separator stays a comma.
  const QByteArrayView header = text.first(std::max(text.indexOf('\n'), qsizetype(0)));
  char separator = ',';
  for (const char candidate : {';', '\t'})
    if (header.count(candidate) > header.count(separator)) separator = candidate;
  return separator;
}

QString Refusal(const QString& why) { return "neither a vCard nor a CSV file" + why; }

QString NoContactColumns(const QStringList& headers) {
  QStringList shown;
  // At most 12 headers are shown, each cut to 40 characters with "…" and its control characters
  // made visible.
  for (const QString& header : headers.first(std::min(headers.size(), qsizetype(kHeadersShown)))) {
    const bool cut = header.size() > kHeaderCharsShown;
    shown << '"' + ControlCharactersShown(header.left(kHeaderCharsShown)) + (cut ? "…" : "") + '"';
  }
  // For 30 headers the message ends " and 18 more".
  const qsizetype more = headers.size() - shown.size();
  return Refusal(" with a name, telephone or e-mail column; its headers are " + shown.join(", ") +
                 (more > 0 ? QString(" and %1 more").arg(more) : QString()));
}

// A row of a CSV file has as many fields as the header row, or fewer (some
// programs leave out the empty ones at its end), but at least two.
QString ShapeError(const QList<QByteArray>& fields, int row, qsizetype headerFields) {
  // Fields past the header's count are extra only when non-empty. With 3 headers, "a,b,c,," passes
  // but "a,b,c,d" does not. A row of one field is refused.
  const bool extra = std::any_of(fields.begin() + std::min(fields.size(), headerFields),
                                 fields.end(), [](const QByteArray& f) { return !f.isEmpty(); });
  if (fields.size() >= 2 && !extra) return {};
  return Refusal(QString(": row %1 has %2 field%3 where the header row has %4")
                     .arg(row)
                     .arg(fields.size())
                     .arg(fields.size() == 1 ? "" : "s")
                     .arg(headerFields));
}

QString Quoted(const QString& field) {
  // Fields with a comma, quote, line break, or leading or trailing blanks are quoted, and quotes
  // inside are doubled: He said "hi" becomes "He said ""hi""".
  const bool plain = !field.contains(',') && !field.contains('"') && !field.contains('\n') &&
                     !field.contains('\r') && field.trimmed() == field;
  if (plain) return field;
  return '"' + QString(field).replace("\"", "\"\"") + '"';
}

}  // namespace

QString ReadCsv(const QByteArray& bytes, const TakeCard& take) {
  const QByteArray text = TextBytes(bytes);
  TextDecoder decode(EncodingOf(text));
  CsvRecords records(text, SeparatorOf(text));
  const std::optional<QList<QByteArray>> header = records.Next();
  // A file without even a header row reports the reader's error, or "the file is empty" when it
  // has none.
  if (!header) return records.Error().isEmpty() ? "the file is empty" : records.Error();
  if (header->size() < 2) return Refusal(": its first line is not a row of columns");
  QStringList headers;
  std::vector<Column> columns;
  for (const QByteArray& field : *header) {
    headers << decode(field);
    columns.push_back(ColumnFor(headers.back()));
  }
  if (std::none_of(columns.begin(), columns.end(), HoldsContacts)) return NoContactColumns(headers);
  LinkLabelColumns(columns);
  while (const std::optional<QList<QByteArray>> record = records.Next()) {
    // The first bad row ends reading with its message. Rows after it are not looked at.
    const QString wrong = ShapeError(*record, records.Row(), header->size());
    if (!wrong.isEmpty()) return wrong;
    QStringList cells;
    for (const QByteArray& field : *record) cells << decode(field);
    std::optional<Card> card = CardFrom(columns, cells);
    if (!card)
      return QString("row %1 has more than %2 numbers and addresses")
          .arg(records.Row())
          .arg(kMostValuesPerCard);
    // A row that yields an empty card is skipped. When `take` refuses a card, reading stops with
    // no error.
    if (*card != Card() && !take(std::move(*card))) return {};
  }
  // Once the rows run out, CsvRecords' error is the result, empty when it has none.
  return records.Error();
}

CardFile ReadCsv(const QByteArray& bytes) {
  // CollectCards adds the limits on cards and entries to the reading.
  return CollectCards([&bytes](const TakeCard& take) { return ReadCsv(bytes, take); });
}

QByteArray WriteCsv(const std::vector<Card>& cards) {
  int entryColumns = 0;
  for (const Card& card : cards)
    for (std::size_t i = 0; i < card.entries.size(); ++i)
      entryColumns = std::max(entryColumns, card.entries[i].index.value_or(int(i)) + 1);
  QStringList header{"Name", "Telephone", "E-mail", "Notes", "Categories", "Colour"};
  for (int n = 1; n <= entryColumns; ++n)
    for (const char* field : {"Name", "Telephone", "E-mail", "Colour"})
      header << QStringLiteral("Entry %1 %2").arg(n).arg(QLatin1String(field));
  QByteArray out = kByteOrderMark;
  auto put = [&out](const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted << Quoted(field);
    // Each line is encoded as UTF-8 and ended with CRLF.
    out += quoted.join(',').toUtf8() + "\r\n";
  };
  put(header);
  for (const Card& card : cards) {
    QStringList fields{card.name,     card.number,
                       card.email,    card.notes,
                       card.category, card.colour ? ColourText(*card.colour) : QString()};
    // Padding makes every line as wide as the header, with empty fields for unused entry places.
    fields.resize(header.size());
    for (std::size_t i = 0; i < card.entries.size(); ++i) {
      const CardEntry& entry = card.entries[i];
      // Entry place 2 fills fields 14..17, after the six fixed columns.
      const qsizetype at = 6 + 4 * qsizetype(entry.index.value_or(int(i)));
      fields[at] = entry.name;
      fields[at + 1] = entry.number;
      fields[at + 2] = entry.email;
      fields[at + 3] = entry.colour ? ColourText(*entry.colour) : QString();
    }
    put(fields);
  }
  return out;
}

}  // namespace korrimo
