#pragma once

#include <QString>

namespace korrimo {

// What a CSV column holds, as its header says. OtherNumber: a fax or pager
// number, a contact's main number only when it has no other.
enum class ColumnKind {
  Ignored,
  Name,
  First,
  Middle,
  Last,
  Organisation,
  Phone,
  OtherNumber,
  Email,
  Notes,
  Category,
  Colour
};

// The kind of column a header names, in the header rows that Thunderbird,
// Outlook and Google Contacts write in English, German, French, Spanish,
// Italian, Dutch and Portuguese (and hand-made ones like them). Case,
// accents, punctuation and the spelling of "e-mail" do not matter. A header
// that describes a number or address rather than holding it ("E-mail Type",
// "Phone 1 - Label", "E-mail Display Name") is ignored.
ColumnKind KindOfHeader(const QString& header);

}  // namespace korrimo
