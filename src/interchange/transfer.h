#pragma once

#include "interchange/contact.h"
#include "platform/platform.h"
#include "store/records.h"

#include <QString>

#include <functional>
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
  QString name;
  Outcome outcome = Outcome::Placed;
};

struct ImportResult {
  std::vector<Placement> placed;
  int alreadyThere = 0;
  int cutFields = 0;
  // Contacts left out because no empty slot was left, from the first of them on.
  int leftOut = 0;
};

// A slot is empty when its record is blank and it has no notes (or empty
// ones).
bool SlotEmpty(const QString& folder, int group, int slot, const ContactRecord& record);

// Puts each card into the next empty slot of `group`, or of the groups from 0
// on when no group is given, and its notes into the slot's notes file. Never
// writes over anything: a slot is taken only when it is empty at the moment
// of writing and no contact editor, of any copy, has it open. It stops before
// the first card without such a slot. A card equal to a contact already in
// the data set is not placed again (Outcome::AlreadyThere). Each contact is
// written whole, notes first, before the next card is looked at; `report`
// hears where each card went as soon as it is there, and `progress` the
// count of cards done. The caller holds the data set's lock (DataSetLock),
// so that no other writer chooses the same slots meanwhile.
ImportResult ImportCards(Platform& platform, const QString& folder, const std::vector<Card>& cards,
                         std::optional<int> group, const std::function<void(int)>& progress,
                         const std::function<void(const Placement&)>& report = {});

// Every non-empty contact of `group`, or of all groups, with its notes, its
// group's name and the UID of its place (ContactUid). Groups without a group
// file are passed over, and nothing is created.
std::vector<Card> ExportCards(Platform& platform, const QString& folder, std::optional<int> group);

// Reads a vCard or CSV file's bytes, whichever it is.
CardFile ReadCards(const QByteArray& bytes);

}  // namespace korrimo
