#include "interchange/csv.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace korrimo {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// What one column of the file holds.
struct Column {
  enum Kind { Ignored, Name, First, Middle, Last, Phone, Email, Notes, Category, Colour };
  Kind kind = Ignored;
  int entry = -1;  // 0..24 for this program's own entry columns
  QString header;
};

Column EntryColumn(const QRegularExpressionMatch& match, const QString& header) {
  const QString field = match.captured(2);
  const Column::Kind kind = field == "name"        ? Column::Name
                            : field == "telephone" ? Column::Phone
                            : field == "e-mail"    ? Column::Email
                                                   : Column::Colour;
  return {kind, match.captured(1).toInt() - 1, header};
}

Column ColumnFor(const QString& header) {
  const QString h = header.trimmed().toLower();
  static const QRegularExpression entry(
      "^entry ([1-9]|1[0-9]|2[0-5]) (name|telephone|e-mail|colour)$");
  if (const auto match = entry.match(h); match.hasMatch()) return EntryColumn(match, header);
  auto is = [&h](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&h](const char* n) { return h == n; });
  };
  const bool describes = h.contains("type") || h.contains("label") || h.contains("display");
  Column::Kind kind = Column::Ignored;
  if (is({"name", "full name", "display name", "fn"}))
    kind = Column::Name;
  else if (is({"first name", "given name"}))
    kind = Column::First;
  else if (is({"middle name", "additional name"}))
    kind = Column::Middle;
  else if (is({"last name", "family name", "surname"}))
    kind = Column::Last;
  else if (is({"notes", "note"}))
    kind = Column::Notes;
  else if (is({"categories", "category", "group membership", "group"}))
    kind = Column::Category;
  else if (is({"colour", "color"}))
    kind = Column::Colour;
  else if (!describes && (h.contains("phone") || h.contains("mobile") || h.contains("telephone")))
    kind = Column::Phone;
  else if (!describes && (h.contains("e-mail") || h.contains("email")))
    kind = Column::Email;
  return {kind, -1, header.trimmed()};
}

// Google's exports put several values into one cell, separated by " ::: ".
QStringList Values(const QString& cell) {
  QStringList values;
  for (const QString& value : cell.split(" ::: "))
    if (!value.trimmed().isEmpty()) values << value.trimmed();
  return values;
}

void AddFurther(Card& card, const Column& column, const QString& value) {
  QString& main = column.kind == Column::Phone ? card.number : card.email;
  if (main.isEmpty()) {
    main = value;
    return;
  }
  CardEntry entry;
  entry.name = column.header;
  (column.kind == Column::Phone ? entry.number : entry.email) = value;
  card.entries.push_back(entry);
}

void PutEntryField(std::vector<CardEntry>& placed, const Column& column, const QString& cell) {
  auto found = std::find_if(placed.begin(), placed.end(),
                            [&column](const CardEntry& e) { return e.index == column.entry; });
  if (found == placed.end()) {
    found = placed.insert(
        std::upper_bound(placed.begin(), placed.end(), column.entry,
                         [](int index, const CardEntry& e) { return index < *e.index; }),
        CardEntry{column.entry, {}, {}, {}, {}});
  }
  if (column.kind == Column::Name)
    found->name = cell;
  else if (column.kind == Column::Phone)
    found->number = cell;
  else if (column.kind == Column::Email)
    found->email = cell;
  else
    found->colour = ParseColour(cell);
}

Card CardFrom(const std::vector<Column>& columns, const QStringList& record) {
  Card card;
  std::vector<CardEntry> placed;
  QStringList nameParts(3);
  for (qsizetype i = 0; i < record.size() && i < qsizetype(columns.size()); ++i) {
    const Column& column = columns[std::size_t(i)];
    const QString& cell = record[i];
    if (column.entry >= 0) {
      if (!cell.isEmpty()) PutEntryField(placed, column, cell.trimmed());
      continue;
    }
    switch (column.kind) {
      case Column::Name:
        card.name = cell.trimmed();
        break;
      case Column::First:
        nameParts[0] = cell.trimmed();
        break;
      case Column::Middle:
        nameParts[1] = cell.trimmed();
        break;
      case Column::Last:
        nameParts[2] = cell.trimmed();
        break;
      case Column::Notes:
        card.notes = QString(cell).replace("\r\n", "\n");
        break;
      case Column::Category:
        if (!Values(cell).isEmpty()) card.category = Values(cell).first();
        break;
      case Column::Colour:
        card.colour = ParseColour(cell);
        break;
      case Column::Phone:
      case Column::Email:
        for (const QString& value : Values(cell)) AddFurther(card, column, value);
        break;
      case Column::Ignored:
        break;
    }
  }
  if (card.name.isEmpty()) {
    nameParts.removeAll(QString());
    card.name = nameParts.join(' ');
  }
  card.entries.insert(card.entries.begin(), placed.begin(), placed.end());
  return card;
}

QChar SeparatorOf(const QString& text) {
  const QString header = text.left(text.indexOf('\n'));
  return header.count(';') > header.count(',') ? QChar(';') : QChar(',');
}

QString Quoted(const QString& field) {
  const bool plain = !field.contains(',') && !field.contains('"') && !field.contains('\n') &&
                     !field.contains('\r') && field.trimmed() == field;
  if (plain) return field;
  return '"' + QString(field).replace("\"", "\"\"") + '"';
}

}  // namespace

std::vector<QStringList> CsvRecords(const QString& text, QChar separator) {
  std::vector<QStringList> records;
  QStringList record;
  QString field;
  bool quoted = false;
  bool any = false;  // the current record has begun
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += c;
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      any = true;
    } else if (c == separator) {
      record << field;
      field.clear();
      any = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (any || !field.isEmpty()) records.push_back(record << field);
      record.clear();
      field.clear();
      any = false;
    } else {
      field += c;
    }
  }
  if (any || !field.isEmpty()) records.push_back(record << field);
  return records;
}

CardFile ReadCsv(const QByteArray& bytes) {
  const QByteArray body = bytes.startsWith(kByteOrderMark) ? bytes.mid(3) : bytes;
  const QString text = DecodeText(body);
  std::vector<QStringList> records = CsvRecords(text, SeparatorOf(text));
  CardFile file;
  if (records.empty()) {
    file.error = "the file is empty";
    return file;
  }
  std::vector<Column> columns;
  for (const QString& header : records.front()) columns.push_back(ColumnFor(header));
  const bool known = std::any_of(columns.begin(), columns.end(), [](const Column& c) {
    return c.kind != Column::Ignored && c.kind != Column::Notes && c.kind != Column::Colour &&
           c.kind != Column::Category;
  });
  if (!known) {
    file.error = "neither a vCard nor a CSV file with a name, telephone or e-mail column";
    return file;
  }
  for (std::size_t r = 1; r < records.size(); ++r)
    file.cards.push_back(CardFrom(columns, records[r]));
  return file;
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
    out += quoted.join(',').toUtf8() + "\r\n";
  };
  put(header);
  for (const Card& card : cards) {
    QStringList fields{card.name,     card.number,
                       card.email,    card.notes,
                       card.category, card.colour ? ColourText(*card.colour) : QString()};
    fields.resize(header.size());
    for (std::size_t i = 0; i < card.entries.size(); ++i) {
      const CardEntry& entry = card.entries[i];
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
