#pragma once

#include "interchange/card_reading.h"
#include "interchange/contact.h"

#include <QByteArray>

namespace korrimo {

// Reads a CSV file with a header row, as address books, web mail, phones and
// spreadsheets export contacts: separated by commas, semicolons or tabs; in
// UTF-8, UTF-16 (with its byte-order mark), Windows-1252 or Shift-JIS
// (EncodingOf). Columns are recognised by their headers (KindOfHeader) and
// by this program's "Entry <n> Name", "Entry <n> Telephone", "Entry <n>
// E-mail", "Entry <n> Colour". The name is the full name, else first, middle
// and last name; the organisation is kept apart. The first telephone (not a
// fax or pager, if there is another) and the first address are the main
// ones; every further one becomes an entry named after its column. Rows
// that give an empty card are passed over. Hands each card to `take` and
// returns why the file was refused, empty when it was read: a file that is
// not rows of as many columns as its header row (which has two or more), or
// without any column of names, numbers or addresses, or with a row of more
// than kMostFields fields or kLargestRow bytes.
QString ReadCsv(const QByteArray& bytes, const TakeCard& take);
// Every card of the file (CollectCards).
CardFile ReadCsv(const QByteArray& bytes);

// UTF-8 with a byte-order mark (so that spreadsheets take it as UTF-8), CR LF
// between records, with the columns ReadCsv knows; entry columns as far as
// the highest entry any card has.
QByteArray WriteCsv(const std::vector<Card>& cards);

}  // namespace korrimo
