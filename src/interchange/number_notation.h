#pragma once

#include <QString>

namespace korrimo {

// A telephone number as contact files write it, in the notation this
// program's dialler reads, where a comma is a pause of about two seconds:
// - the parameters of a tel: URI go ("+1-418-656-9254;ext=102" keeps
//   "+1-418-656-9254"), except its extension, which follows two pauses
//   ("+1-418-656-9254,,102");
// - phones' pause and wait letters ("555 1234p42", "555 1234w42", as Android
//   writes them) and a wait's ";" become a pause each ("555 1234,42"), as
//   long as the number has no other letters: "1-800-FLOWERS" stays as it is.
QString DiallerNumber(const QString& number);

// A number in the dialler's notation as phones write it into files: each
// pause as "p" ("555-1234ppp42"), where the number has no letters. Many
// readers take a vCard's comma for the end of the number; DiallerNumber
// turns the letters back into commas.
QString PhoneFileNumber(const QString& number);

}  // namespace korrimo
