#pragma once

#include "interchange/contact.h"
#include "store/records.h"

namespace korrimo {

// The longest texts the contact editors let a user type.
inline constexpr int kNameChars = 40;
inline constexpr int kNumberChars = 25;

// A card made to fit a record: texts in the code page ("?" for what it cannot
// hold) and cut to the editors' limits, entries at their own places or the
// first free ones. `cutFields` counts the texts that were cut and the
// entries that found no place.
struct FittedContact {
  ContactRecord record;
  QString notes;
  int cutFields = 0;
};
FittedContact FitCard(const Card& card);

// A stored contact as a card: its non-empty entries at their places, colours
// only where they are not white.
Card CardOf(const ContactRecord& record, const QString& notes, const QString& groupName);

}  // namespace korrimo
