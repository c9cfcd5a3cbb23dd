#pragma once

#include "store/slot_lock.h"
#include "store/state.h"

#include <QString>

#include <optional>

namespace korrimo {

// Whether the contact editor may open a slot.
enum class SlotOpening {
  Ready,    // the editor holds the slot
  InUse,    // another copy's editor has it; the user has been told
  Changed,  // the slot no longer holds what the main window shows
};

// Takes `hold` on slot `slot` of `group` for the editor about to open it,
// waiting briefly for a writer that has it at this moment, then looks
// whether the slot still holds the contact that the main window shows there
// (`shownName`, "" for an empty slot). An import or another copy may have
// written the slot since the column was loaded, and the editor, which takes
// its fields from the main window, would write them over that contact: then
// the main window loads its columns again instead. The hold keeps every
// other writer off the slot until it goes.
SlotOpening TakeSlotForEditor(State& state, int group, int slot, const QString& shownName,
                              std::optional<SlotLock>& hold);

}  // namespace korrimo
