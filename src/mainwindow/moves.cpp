/*
 * Drop sends each drop to one of three handlers by target kind. Drops that write take the data
 * set's lock first, then slot claims, then compare the stored names with the captions the window
 * showed. Any mismatch returns Changed and writes nothing. The file work for moving, erasing,
 * deleting and copying goes through MoveIt, EraseContact, DeleteGroup and CopyToClipboard, each
 * reading the column's group from state.ColumnGroups at the moment of the call.
 */
#include "mainwindow/moves.h"

#include "store/data_set_lock.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/slot_lock.h"

#include <optional>
#include <utility>

namespace korrimo {
namespace {

bool IsContact(const DragSource& source) { return source.kind == DragSource::Kind::Contact; }
bool IsHeader(const DragSource& source) { return source.kind == DragSource::Kind::Header; }

// The right button copies where the others move.
bool Copies(const DragState& drag) { return drag.button == Qt::RightButton; }

// A column shows a group only through state.ColumnGroups, so after a header swap the same column
// yields a different group and different files.
int GroupOf(const State& state, Column column) { return column.Of(state.ColumnGroups); }

// Only the main entry's name is compared; an empty result means the slot holds no contact.
QString StoredName(State& state, Column column, int slot) {
  return OrEnd(state.platform, ReadMainEntry(state.DataFolder, GroupOf(state, column), slot)).Name;
}

// The data set's lock for one drop; nothing when another copy keeps it.
std::optional<DataSetLock> TakeForChange(State& state) {
  // The lock lives as long as the returned optional, so callers keep it in a local until they
  // return.
  return OrEnd(state.platform, TakeDataSetForChange(state.platform, state.DataFolder));
}

// A writer's claim on slots of a column's group (slot_lock.h).
SlotClaim Claim(const State& state, Column column, int firstSlot, int count = 1) {
  // The claim covers `count` slots from `firstSlot` in the file of the column's group; Held and
  // AllHeld report whether the claim was won.
  return SlotClaim(GroupFilePath(state.DataFolder, GroupOf(state, column)), firstSlot, count);
}

// The dragged contact is still the one shown, and no editor has it open.
bool SourceStillShown(State& state, const SlotClaim& claim, const ShownColumn& shown) {
  // Both the claim and the stored name must pass: a name that still matches but is open in an
  // editor fails on the claim.
  const DragSource& source = state.drag.source;
  return claim.Held(source.slot) &&
         StoredName(state, source.column, source.slot) == shown[source.slot];
}

// Checks run in this order: kind and emptiness, then the lock, then both claims, then the stored
// names. For example, a drag of column 1 slot 4 onto empty column 2 slot 7 writes only if slot 4
// still holds its shown name and slot 7 is still empty on disk.
DropResult DropOnSlot(State& state, const DropTarget& target, const ShownColumn& shown) {
  // A contact is never dropped onto another, nor back onto itself.
  if (!IsContact(state.drag.source) || !target.slotEmpty) return DropResult::Nothing;
  // Busy returns before any claim is taken, so nothing is read from the files in that case.
  const std::optional<DataSetLock> lock = TakeForChange(state);
  if (!lock) return DropResult::Busy;
  const SlotClaim from = Claim(state, state.drag.source.column, state.drag.source.slot);
  const SlotClaim to = Claim(state, target.column, target.slot);
  if (!SourceStillShown(state, from, shown) || !to.Held(target.slot) ||
      !StoredName(state, target.column, target.slot).isEmpty()) {
    return DropResult::Changed;
  }
  // MoveIt takes its target from state.drag, so the target must be recorded there before the call.
  state.drag.targetColumn = target.column;
  state.drag.targetSlot = std::int16_t(target.slot);
  MoveIt(state);
  // Which result is reported follows the same right-button test that MoveIt uses to choose between
  // copying and moving.
  return Copies(state.drag) ? DropResult::Copied : DropResult::Moved;
}

DropResult EraseDragged(State& state, const ShownColumn& shown) {
  const DragSource& source = state.drag.source;
  const SlotClaim claim = Claim(state, source.column, source.slot);
  if (!SourceStillShown(state, claim, shown)) return DropResult::Changed;
  EraseContact(state, source.column, source.slot);
  return DropResult::Erased;
}

// The whole group goes, so the whole column must be as shown.
DropResult DeleteDraggedGroup(State& state, const ShownColumn& shown) {
  const Column column = state.drag.source.column;
  // All kSlotCount slots are claimed from slot 0, so an editor open on any one slot of the group
  // blocks the delete.
  const SlotClaim claim = Claim(state, column, 0, kSlotCount);
  if (!claim.AllHeld()) return DropResult::Changed;
  // Every slot is compared, empty ones included (the empty caption against the empty name), so a
  // contact added to a shown-empty slot also yields Changed.
  const auto records = OrEnd(state.platform, ReadGroup(state.DataFolder, GroupOf(state, column)));
  for (int s = 0; s < kSlotCount; ++s) {
    if (records[s].MainEntry.Name != shown[s]) return DropResult::Changed;
  }
  DeleteGroup(state, column);
  return DropResult::GroupDeleted;
}

DropResult DropOnTrash(State& state, const ShownColumn& shown) {
  // Only contacts and headers can go to the trash; any other kind of drag changes nothing and
  // takes no lock.
  if (!IsContact(state.drag.source) && !IsHeader(state.drag.source)) return DropResult::Nothing;
  const std::optional<DataSetLock> lock = TakeForChange(state);
  if (!lock) return DropResult::Busy;
  return IsContact(state.drag.source) ? EraseDragged(state, shown)
                                      : DeleteDraggedGroup(state, shown);
}

// A header swap writes no files and takes no lock: it exchanges the two columns' entries in
// state.ColumnGroups, and the window shows the result.
DropResult DropOnHeader(State& state, const DropTarget& target) {
  if (!IsHeader(state.drag.source)) return DropResult::Nothing;
  const Column from = state.drag.source.column;
  // Dropping a header on its own column would swap an entry with itself, so it is refused as
  // Nothing.
  if (from == target.column) return DropResult::Nothing;
  std::swap(from.Of(state.ColumnGroups), target.column.Of(state.ColumnGroups));
  return DropResult::ColumnsSwapped;
}

}  // namespace

// A target of kind None, or any kind not listed, gives Nothing.
DropResult Drop(State& state, const DropTarget& target, const ShownColumn& source) {
  switch (target.kind) {
    case DropTarget::Kind::Slot:
      return DropOnSlot(state, target, source);
    case DropTarget::Kind::Trash:
      return DropOnTrash(state, source);
    case DropTarget::Kind::Header:
      return DropOnHeader(state, target);
    case DropTarget::Kind::None:
      break;
  }
  return DropResult::Nothing;
}

void MoveIt(State& state) {
  const DragState& d = state.drag;
  // One change each: a failure or a kill leaves the contact whole where it
  // was and the target as it was.
  const auto carry = Copies(d) ? CopyContact : MoveContact;
  OrEnd(state.platform, carry(state.DataFolder, GroupOf(state, d.source.column), d.source.slot,
                              GroupOf(state, d.targetColumn), d.targetSlot));
}

void EraseContact(State& state, Column column, int slot) {
  OrEnd(state.platform, EraseSlot(state.DataFolder, GroupOf(state, column), slot));
}

void DeleteGroup(State& state, Column column) {
  OrEnd(state.platform, EraseGroup(state.DataFolder, GroupOf(state, column)));
}

void CopyToClipboard(State& state) {
  // A hover target with no column gives no column here, and the clipboard keeps its previous
  // entry.
  const ListSlot hovered = state.HoverTarget;
  const std::optional<Column> column = hovered.ColumnOf();
  if (!column) return;
  state.EntryClipboard = OrEnd(
      state.platform, ReadMainEntry(state.DataFolder, GroupOf(state, *column), hovered.index));
}

}  // namespace korrimo
