#include "mainwindow/moves.h"

#include "store/data_set_lock.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/slot_lock.h"

#include <optional>
#include <utility>

namespace korrimo {
namespace {

constexpr int kFirstHeaderSource = 11;

bool IsContact(std::int16_t source) { return source >= 1 && source <= 3; }
bool IsHeader(std::int16_t source) {
  return source >= kFirstHeaderSource && source < kFirstHeaderSource + 3;
}
int HeaderColumn(std::int16_t source) { return source - kFirstHeaderSource + 1; }

int GroupOf(const State& state, int column) { return state.ColumnGroups[column - 1]; }

QString StoredName(State& state, int column, int slot) {
  return OrEnd(state.platform, ReadMainEntry(state.DataFolder, GroupOf(state, column), slot)).Name;
}

// The data set's lock for one drop; nothing when another copy keeps it.
std::optional<DataSetLock> TakeForChange(State& state) {
  return OrEnd(state.platform, TakeDataSetForChange(state.platform, state.DataFolder));
}

// A writer's claim on slots of a column's group (slot_lock.h).
SlotClaim Claim(const State& state, int column, int firstSlot, int count = 1) {
  return SlotClaim(GroupFilePath(state.DataFolder, GroupOf(state, column)), firstSlot, count);
}

// The dragged contact is still the one shown, and no editor has it open.
bool SourceStillShown(State& state, const SlotClaim& claim, const ShownColumn& shown) {
  const int slot = state.drag.sourceSlot;
  return claim.Held(slot) && StoredName(state, state.drag.source, slot) == shown[slot];
}

DropResult DropOnSlot(State& state, const DropTarget& target, const ShownColumn& shown) {
  // A contact is never dropped onto another, nor back onto itself.
  if (!IsContact(state.drag.source) || !target.slotEmpty) return DropResult::Nothing;
  const std::optional<DataSetLock> lock = TakeForChange(state);
  if (!lock) return DropResult::Busy;
  const SlotClaim from = Claim(state, state.drag.source, state.drag.sourceSlot);
  const SlotClaim to = Claim(state, target.column, target.slot);
  if (!SourceStillShown(state, from, shown) || !to.Held(target.slot) ||
      !StoredName(state, target.column, target.slot).isEmpty()) {
    return DropResult::Changed;
  }
  state.drag.targetColumn = std::int16_t(target.column);
  state.drag.targetSlot = std::int16_t(target.slot);
  MoveIt(state);
  return state.drag.button == 2 ? DropResult::Copied : DropResult::Moved;
}

DropResult EraseDragged(State& state, const ShownColumn& shown) {
  const SlotClaim claim = Claim(state, state.drag.source, state.drag.sourceSlot);
  if (!SourceStillShown(state, claim, shown)) return DropResult::Changed;
  EraseContact(state, state.drag.source, state.drag.sourceSlot);
  return DropResult::Erased;
}

// The whole group goes, so the whole column must be as shown.
DropResult DeleteDraggedGroup(State& state, const ShownColumn& shown) {
  const int column = HeaderColumn(state.drag.source);
  const SlotClaim claim = Claim(state, column, 0, kSlotCount);
  if (!claim.AllHeld()) return DropResult::Changed;
  const auto records = OrEnd(state.platform, ReadGroup(state.DataFolder, GroupOf(state, column)));
  for (int s = 0; s < kSlotCount; ++s) {
    if (records[s].MainEntry.Name != shown[s]) return DropResult::Changed;
  }
  DeleteGroup(state, column);
  return DropResult::GroupDeleted;
}

DropResult DropOnTrash(State& state, const ShownColumn& shown) {
  if (!IsContact(state.drag.source) && !IsHeader(state.drag.source)) return DropResult::Nothing;
  const std::optional<DataSetLock> lock = TakeForChange(state);
  if (!lock) return DropResult::Busy;
  return IsContact(state.drag.source) ? EraseDragged(state, shown)
                                      : DeleteDraggedGroup(state, shown);
}

DropResult DropOnHeader(State& state, const DropTarget& target) {
  if (!IsHeader(state.drag.source)) return DropResult::Nothing;
  const int from = HeaderColumn(state.drag.source);
  if (from == target.column) return DropResult::Nothing;
  std::swap(state.ColumnGroups[from - 1], state.ColumnGroups[target.column - 1]);
  return DropResult::ColumnsSwapped;
}

}  // namespace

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
  const auto carry = d.button == 2 ? CopyContact : MoveContact;
  OrEnd(state.platform, carry(state.DataFolder, GroupOf(state, d.source), d.sourceSlot,
                              GroupOf(state, d.targetColumn), d.targetSlot));
}

void EraseContact(State& state, int column, int slot) {
  OrEnd(state.platform, EraseSlot(state.DataFolder, GroupOf(state, column), slot));
}

void DeleteGroup(State& state, int column) {
  OrEnd(state.platform, EraseGroup(state.DataFolder, GroupOf(state, column)));
}

void CopyToClipboard(State& state) {
  const ListSlot hovered = state.HoverTarget;
  if (hovered.list < 1 || hovered.list > 3) return;
  state.EntryClipboard = OrEnd(
      state.platform, ReadMainEntry(state.DataFolder, GroupOf(state, hovered.list), hovered.index));
}

}  // namespace korrimo
