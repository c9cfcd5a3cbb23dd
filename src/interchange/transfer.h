#pragma once

#include "interchange/contact.h"
#include "platform/platform.h"
#include "store/records.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace korrimo {

// Where one imported contact went.
struct Placement {
  int group = 0;
  int slot = 0;
  QString name;
};

struct ImportResult {
  std::vector<Placement> placed;
  int cutFields = 0;
  // Contacts left out because no empty slot was left, from the first of them on.
  int leftOut = 0;
};

// A slot is empty when its record is blank, it has no notes (or empty ones)
// and no contact editor has it open.
bool SlotEmpty(const QString& folder, int group, int slot, const ContactRecord& record);

// Puts each card into the next empty slot of `group`, or of the groups from 0
// on when no group is given, and its notes into the slot's notes file. Never
// writes over anything: it stops before the first card without an empty
// slot. `progress` hears the count of cards done after each one.
ImportResult ImportCards(Platform& platform, const QString& folder, const std::vector<Card>& cards,
                         std::optional<int> group, const std::function<void(int)>& progress);

// Every non-empty contact of `group`, or of all groups, with its notes and
// its group's name. Groups without a group file are passed over, and nothing
// is created.
std::vector<Card> ExportCards(Platform& platform, const QString& folder, std::optional<int> group);

// Reads a vCard or CSV file's bytes, whichever it is.
CardFile ReadCards(const QByteArray& bytes);

}  // namespace korrimo
