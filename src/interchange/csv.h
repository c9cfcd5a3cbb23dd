#pragma once

#include "interchange/contact.h"

#include <QByteArray>
#include <QStringList>

namespace korrimo {

// The records of a CSV text: fields split at `separator`, double quotes
// around fields that hold separators, quotes ("" inside) or line breaks.
std::vector<QStringList> CsvRecords(const QString& text, QChar separator);

// Reads a CSV file with a header row, as web mail, phones and spreadsheets
// export contacts (comma or semicolon separated, UTF-8 or Windows-1252).
// Columns are recognised by their headers: a name ("Name", "Full Name",
// "Display Name", or "First Name"/"Given Name" with "Last Name"/"Family
// Name"), telephones (any header with "phone", "mobile" or "telephone"),
// e-mail addresses (any with "e-mail" or "email"), "Notes", "Categories" or
// "Group Membership", "Colour", and this program's "Entry <n> Name",
// "Entry <n> Telephone", "Entry <n> E-mail", "Entry <n> Colour". The first
// telephone and address are the main ones; every further one becomes an
// entry named after its column. A file without any such column is refused.
CardFile ReadCsv(const QByteArray& bytes);

// UTF-8 with a byte-order mark (so that spreadsheets take it as UTF-8), CR LF
// between records, with the columns ReadCsv knows; entry columns as far as
// the highest entry any card has.
QByteArray WriteCsv(const std::vector<Card>& cards);

}  // namespace korrimo
