/*
 * Takes a slot's lock for the contact editor, retrying briefly. It then checks that the slot still
 * holds the shown contact, and drops the lock if either step fails.
 */
#include "contacteditor/slot_hold.h"

#include "store/data_file.h"
#include "store/data_set_lock.h"
#include "store/fatal_error.h"
#include "store/group_files.h"

namespace korrimo {
namespace {

const char kInUseMessage[] =
    "This contact is open in the contact editor of another copy of Korrimo.\r\n\r\n"
    "Please try again when it has been closed there.";

}  // namespace

SlotOpening TakeSlotForEditor(State& state, int group, int slot, const QString& shownName,
                              std::optional<SlotLock>& hold) {
  const QString groupFile = GroupFilePath(state.DataFolder, group);
  // Each try emplaces a fresh lock, which destroys the one refused before.
  if (!WaitBriefly([&] { return !hold.emplace(groupFile, slot).Refused(); })) {
    hold.reset();
    state.platform.ShowMessage(kMainTitle, kInUseMessage, MessageIcon::Information);
    return SlotOpening::InUse;
  }
  // Only names are compared; on a mismatch the slot is freed so the caller can reload.
  if (OrEnd(state.platform, ReadMainEntry(state.DataFolder, group, slot)).Name != shownName) {
    hold.reset();
    return SlotOpening::Changed;
  }
  return SlotOpening::Ready;
}

}  // namespace korrimo
