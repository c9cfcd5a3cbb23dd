#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korrimo {

// A further number or address of a contact, as a file brings it.
struct CardEntry {
  std::optional<int> index;  // the entry's place (0..24) when the file names it
  QString name;
  QString number;
  QString email;
  std::optional<std::int32_t> colour;  // 0x00BBGGRR
  bool operator==(const CardEntry&) const = default;
};

// One contact as vCard and CSV files carry it, before it is fitted to the
// fixed fields of a record.
struct Card {
  QString name;
  QString number;
  QString email;
  std::optional<std::int32_t> colour;
  QString notes;  // "\n" line breaks
  QString category;
  std::vector<CardEntry> entries;
  QString organisation{};  // a card's name when it has none
  QString uid{};           // a written card's UID (uid.h)
  bool operator==(const Card&) const = default;
};

// What a reader made of a file: the contacts, or why there are none.
struct CardFile {
  std::vector<Card> cards;
  QString error;  // empty when the file was read
};

// The name a contact without one is given: its organisation, else its
// e-mail address, else its number, else "Untitled".
QString NameOrFallback(const Card& card);

// "#RRGGBB" <-> 0x00BBGGRR; nothing for anything else.
std::optional<std::int32_t> ParseColour(const QString& text);
QString ColourText(std::int32_t colour);

}  // namespace korrimo
