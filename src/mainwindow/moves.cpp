#include "mainwindow/moves.h"

#include "store/group_files.h"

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

DropResult DropOnSlot(State& state, const DropTarget& target) {
  // A contact is never dropped onto another, nor back onto itself.
  if (!IsContact(state.drag.source) || !target.slotEmpty) return DropResult::Nothing;
  state.drag.targetColumn = std::int16_t(target.column);
  state.drag.targetSlot = std::int16_t(target.slot);
  MoveIt(state);
  return state.drag.button == 2 ? DropResult::Copied : DropResult::Moved;
}

DropResult DropOnTrash(State& state) {
  if (IsContact(state.drag.source)) {
    EraseContact(state, state.drag.source, state.drag.sourceSlot);
    return DropResult::Erased;
  }
  if (IsHeader(state.drag.source)) {
    DeleteGroup(state, HeaderColumn(state.drag.source));
    return DropResult::GroupDeleted;
  }
  return DropResult::Nothing;
}

DropResult DropOnHeader(State& state, const DropTarget& target) {
  if (!IsHeader(state.drag.source)) return DropResult::Nothing;
  const int from = HeaderColumn(state.drag.source);
  if (from == target.column) return DropResult::Nothing;
  std::swap(state.ColumnGroups[from - 1], state.ColumnGroups[target.column - 1]);
  return DropResult::ColumnsSwapped;
}

}  // namespace

DropResult Drop(State& state, const DropTarget& target) {
  switch (target.kind) {
    case DropTarget::Kind::Slot:
      return DropOnSlot(state, target);
    case DropTarget::Kind::Trash:
      return DropOnTrash(state);
    case DropTarget::Kind::Header:
      return DropOnHeader(state, target);
    case DropTarget::Kind::None:
      break;
  }
  return DropResult::Nothing;
}

void MoveIt(State& state) {
  const DragState& d = state.drag;
  // A failed write ends the program before the source is touched, so a
  // move never loses the contact.
  CopyContact(state.platform, state.DataFolder, GroupOf(state, d.source), d.sourceSlot,
              GroupOf(state, d.targetColumn), d.targetSlot);
  if (d.button != 2) EraseContact(state, d.source, d.sourceSlot);
}

void EraseContact(State& state, int column, int slot) {
  EraseSlot(state.platform, state.DataFolder, GroupOf(state, column), slot);
}

void DeleteGroup(State& state, int column) {
  const int group = GroupOf(state, column);
  WriteGroupStyle(state.platform, state.DataFolder, group, BlankGroupStyleRecord());
  DeleteGroupFiles(state.platform, state.DataFolder, group);
}

void CopyToClipboard(State& state) {
  const ListSlot hovered = state.HoverTarget;
  if (hovered.list < 1 || hovered.list > 3) return;
  state.EntryClipboard =
      ReadMainEntry(state.platform, state.DataFolder, GroupOf(state, hovered.list), hovered.index);
}

}  // namespace korrimo
