#pragma once

#include <QString>

namespace korrimo {

// A full name in the parts a vCard's N holds.
struct NameParts {
  QString family;
  QString given;
  QString additional;
  QString prefixes;
  QString suffixes;
  bool operator==(const NameParts&) const = default;
};

// The parts of a name as one line holds it, the way people write names in
// address books: "Lee, Ann" is family name first; otherwise the last word is
// the family name, with the particles before it ("Ludwig van Beethoven"),
// the first word the given name and the words between additional names.
// Titles in front ("Dr.", "Mrs") are prefixes, "Jr.", "III" and the like at
// the end suffixes. A single word is a given name ("Mum", and a name written
// without blanks, as Chinese and Japanese names are). A firm's name ("Acme
// Plumbing Ltd") is the family name whole, so that it sorts by its start.
NameParts SplitName(const QString& name);

}  // namespace korrimo
