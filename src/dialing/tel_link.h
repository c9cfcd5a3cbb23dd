#pragma once

#include <QString>

namespace korrimo {

// What a "tel:" or "callto:" link comes to: the digits and commas the modem
// dials, or why it cannot be dialled.
struct TelNumber {
  QString number;  // cleaned as every number before it is dialled
  QString error;   // empty when the number can be dialled
};

// The region of the system's locale as two capital letters ("US", "DE"),
// or "ZZ" when the locale names none.
QString SystemRegion();

// The number of a link: the scheme, "//", URI parameters (";ext=...") and
// percent-escapes taken off. A number that begins with "+" is written as it
// is dialled from `region`: the region's international prefix and the
// country code, or the national form for a number of the region itself.
// Letters, or no digit at all, are refused.
TelNumber NumberOfLink(const QString& link, const QString& region);

}  // namespace korrimo
