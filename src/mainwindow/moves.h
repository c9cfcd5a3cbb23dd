#pragma once

#include "store/state.h"

namespace korrimo {

// What lies under the pointer when a drag ends.
struct DropTarget {
  enum class Kind { None, Slot, Trash, Header };
  Kind kind = Kind::None;
  int column = 0;  // 1..3 for a slot or a header
  int slot = 0;
  bool slotEmpty = false;
};

// What a drop did, so that the window can show it.
enum class DropResult { Nothing, Moved, Copied, Erased, GroupDeleted, ColumnsSwapped };

// Carries out the drop of the drag in `state.drag` on `target`: the file
// work and the state; the window then shows the result. Drops that make no
// sense change nothing.
DropResult Drop(State& state, const DropTarget& target);

// The contact of the drag's source goes to its target slot, record first,
// then the notes; the source is erased last, unless the right button copied.
void MoveIt(State& state);
// A blank record at the slot of column 1..3, and its notes file gone.
void EraseContact(State& state, int column, int slot);
// The group of column 1..3 loses its style and every file.
void DeleteGroup(State& state, int column);
// The slot menu's "Copy": the hovered contact's main entry as stored.
void CopyToClipboard(State& state);

}  // namespace korrimo
