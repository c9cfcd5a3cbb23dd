#pragma once

#include "interchange/contact.h"
#include "store/records.h"

namespace korrimo {

// The longest texts the contact editors let a user type.
inline constexpr int kNameChars = 40;
inline constexpr int kNumberChars = 25;

// A card made to fit a record. First its fields are taken as this program
// holds them: a name, number or address is one line (control characters
// become blanks), numbers are in the dialler's notation (number_notation.h),
// entry labels in plain words (labels.h), and the main e-mail address is the
// first with an "@" when the first is none (an Outlook Exchange address
// "/o=ExchangeLabs/ou=..." goes to that address's entry instead). Then the
// texts are put in the code page ("?" for what it cannot hold) and cut to the
// editors' limits, the entries at their own places or the first free ones.
// `cutFields` counts the fields that did not fit whole: texts cut, texts
// (the notes too) with characters made "?", and entries that found no place;
// `replacedFields` those of them with characters made "?".
struct FittedContact {
  ContactRecord record;
  QString notes;
  int cutFields = 0;
  int replacedFields = 0;
};
FittedContact FitCard(const Card& card);

// A stored contact as a card: its non-empty entries at their places, colours
// only where they are not white.
Card CardOf(const ContactRecord& record, const QString& notes, const QString& groupName);

}  // namespace korrimo
