#pragma once

#include "store/state.h"

#include <QString>

#include <array>

namespace korrimo {

// What lies under the pointer when a drag ends.
struct DropTarget {
  enum class Kind { None, Slot, Trash, Header };
  Kind kind = Kind::None;
  Column column = Column(1);  // of a slot or a header
  int slot = 0;
  bool slotEmpty = false;
};

// What the window shows in a column: each slot's caption, "" for an empty
// slot.
using ShownColumn = std::array<QString, kSlotCount>;

// What a drop did, so that the window can show it. Busy: another copy kept
// the data set's lock, and the user has been told. Changed: the files no
// longer hold what the window showed (another copy, or an import, wrote
// them), or a contact editor of another copy has a slot the drop would
// write; nothing was done, and the window loads its columns again.
enum class DropResult {
  Nothing,
  Moved,
  Copied,
  Erased,
  GroupDeleted,
  ColumnsSwapped,
  Busy,
  Changed
};

// Carries out the drop of the drag in `state.drag` on `target`: the file
// work and the state; the window then shows the result. Drops that make no
// sense change nothing. A drop that writes does so under the data set's
// lock, and only when the files still hold what `source` (the column the
// drag started from, as the window showed it when the drag ended) shows for
// the slots it writes, the target slot is still empty, and no contact editor
// has one of those slots open.
DropResult Drop(State& state, const DropTarget& target, const ShownColumn& source);

// The contact of the drag's source goes to its target slot, notes first,
// then the record; the source is erased last, unless the right button
// copied. All or nothing, after a kill too (group_files.h).
void MoveIt(State& state);
// A blank record at the slot of the column, and its notes file gone.
void EraseContact(State& state, Column column, int slot);
// The group of the column loses its style and every file.
void DeleteGroup(State& state, Column column);
// The slot menu's "Copy": the hovered contact's main entry as stored.
void CopyToClipboard(State& state);

}  // namespace korrimo
