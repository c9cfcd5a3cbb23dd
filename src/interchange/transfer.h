#pragma once

#include "interchange/card_reading.h"
#include "interchange/contact.h"
#include "platform/system.h"
#include "store/records.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korrimo {

// Placed: the card went into this empty slot. AlreadyThere: an equal
// contact, record and notes, was in the data set before, at this slot (an
// earlier import of the same file, cut short or not), so nothing was written.
enum class Outcome { Placed, AlreadyThere };

// Where one imported contact went.
struct Placement {
  int group = 0;
  int slot = 0;
  QString name;  // as the record holds it
  Outcome outcome = Outcome::Placed;
  QString fileName{};  // as the file names it (NameOrFallback)
  // FittedContact's counts: fields cut, and fields with characters made "?".
  int cutFields = 0;
  int replacedFields = 0;
};

struct ImportResult {
  std::vector<Placement> placed;
  int alreadyThere = 0;
  int cutFields = 0;
  // Contacts left out because no empty slot was left, from the first of them on.
  int leftOut = 0;
};

// The import of cards one at a time, as a reader hands them on: each card
// goes into the next empty slot of `group`, or of the groups from 0 on when
// no group is given, and its notes into the slot's notes file. Never writes
// over anything: a slot is taken only when it is empty at the moment of
// writing and no contact editor, of any copy, has it open. A card equal to a
// contact already in the data set is not placed again
// (Outcome::AlreadyThere). Each contact is written whole, notes first. The
// caller holds the data set's lock (DataSetLock), so that no other writer
// chooses the same slots meanwhile.
class Importer {
 public:
  Importer(System& platform, const QString& folder, std::optional<int> group);
  ~Importer();
  Importer(const Importer&) = delete;
  Importer& operator=(const Importer&) = delete;

  // Where the card went; nothing when no empty slot is left for it.
  std::optional<Placement> Take(const Card& card);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// The cards of a list through an Importer, stopping before the first card
// without an empty slot; `report` hears where each card went as soon as it
// is there, and `progress` the count of cards done.
ImportResult ImportCards(System& platform, const QString& folder, const std::vector<Card>& cards,
                         std::optional<int> group, const std::function<void(int)>& progress,
                         const std::function<void(const Placement&)>& report = {});

// Every non-empty contact of `group`, or of all groups, with its notes, its
// group's name and the UID of its place (ContactUid). Groups without a group
// file are passed over, and nothing is created.
std::vector<Card> ExportCards(System& platform, const QString& folder, std::optional<int> group);

// Reads a vCard or CSV file's bytes, whichever it is, handing each card to
// `take` as soon as it is whole; why the file was refused, or empty.
QString ReadCards(const QByteArray& bytes, const TakeCard& take);
// Every card of the file (CollectCards).
CardFile ReadCards(const QByteArray& bytes);

}  // namespace korrimo
