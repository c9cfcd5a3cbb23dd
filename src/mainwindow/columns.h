#pragma once

#include "store/records.h"
#include "store/slot_tag.h"
#include "store/state.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korrimo {

struct HeaderView {
  QString caption;
  std::int32_t colour = kWhite;
  bool bold = false;
  bool italic = false;
};

struct SlotView {
  QString caption;  // empty = an empty slot
  std::int32_t colour = kWhite;
  QString tag;  // number, NUL, e-mail
};

struct ColumnView {
  HeaderView header;
  std::array<SlotView, kSlotCount> entries;
};

// What the three columns show, read from the active data set (creating
// missing files with blank records); the shown groups are stored into the
// settings and saved.
std::array<ColumnView, Column::kCount> ReadColumns(State& state);

// The start of the notes of slot `slot` in `column`, more than the
// preview can show however short the lines; "" when the slot has no notes
// file. The file's size does not matter.
QString NotesPreview(State& state, Column column, int slot);

// The columns showing the group that `column` shows; a change to one of its
// slots shows in all of them.
std::vector<Column> ColumnsShowingGroupOf(const std::array<int, Column::kCount>& columnGroups,
                                          Column column);

}  // namespace korrimo
