#pragma once

#include "store/column.h"

#include <Qt>

#include <cstdint>
#include <optional>

namespace korrimo {

// What a drag carries: in the main window a contact of a column's slot, or
// a column's header, which stands for its whole group; in the group picker
// one of its groups.
struct DragSource {
  enum class Kind : std::int8_t { None, Contact, Header, PickerGroup };
  Kind kind = Kind::None;
  Column column = Column(1);  // of a contact or a header
  std::int16_t slot = 0;      // of a contact; the group of a picker's item

  static DragSource Contact(Column column, int slot) {
    return {Kind::Contact, column, std::int16_t(slot)};
  }
  static DragSource Header(Column column) { return {Kind::Header, column, 0}; }
  static DragSource PickerGroup(int group) {
    return {Kind::PickerGroup, Column(1), std::int16_t(group)};
  }
  // The column of a contact or a header; none for anything else.
  std::optional<Column> ColumnOf() const {
    if (kind != Kind::Contact && kind != Kind::Header) return std::nullopt;
    return column;
  }
  bool operator==(const DragSource&) const = default;
};

// The one drag of the program. Every window that starts drags shares the
// press point and the button; the rest belongs to the main window.
struct DragState {
  Qt::MouseButton button = Qt::NoButton;
  float x = 0;  // press point, twips, relative to the pressed control
  float y = 0;
  DragSource source;
  Column targetColumn = Column(1);
  std::int16_t targetSlot = 0;
};

}  // namespace korrimo
