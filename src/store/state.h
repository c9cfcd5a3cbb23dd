#pragma once

#include "platform/platform.h"
#include "store/column.h"
#include "store/drag_state.h"
#include "store/folders.h"
#include "store/records.h"
#include "store/result.h"
#include "store/settings_view.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace korrimo {

// A label of a list: a slot of a main-window column, or one of the
// contact editor's additional entries.
struct ListSlot {
  enum class List : std::int8_t { None, Column, Entries };
  List list = List::None;
  Column column = Column(1);  // of a List::Column slot
  std::int16_t index = 0;

  static ListSlot InColumn(Column column, int slot) {
    return {List::Column, column, std::int16_t(slot)};
  }
  static ListSlot Entry(int entry) { return {List::Entries, Column(1), std::int16_t(entry)}; }
  // The column of a column's slot; none for any other label.
  std::optional<Column> ColumnOf() const {
    if (list != List::Column) return std::nullopt;
    return column;
  }
  bool IsEntry() const { return list == List::Entries; }
  bool operator==(const ListSlot&) const = default;
};

// Which label shows the selection colours, and the colour to give back.
struct HighlightState {
  ListSlot slot;  // List::None: no label
  std::int32_t colour = kWhite;
};

// The find box: open or not, and where the next search continues.
struct FindState {
  std::int16_t active = 0;     // 1 while the find box is open
  std::int16_t phase = 1;      // 1..3 the group of that column, 4 the other groups
  std::int16_t nextSlot = 0;   // 0..29 within the current group
  std::int16_t nextGroup = 0;  // 0..99, in phase 4
  std::int16_t skipEnter = 0;  // 1: the next release of Enter is ignored
  std::int16_t homeGroup = 0;  // column 3's group when the box was opened
};

// The program-wide state, created once by Main and passed by reference.
struct State {
  explicit State(Platform& p) : platform(p) {}

  Platform& platform;
  Folders folders;
  SettingsRecord settings;
  QString DataFolder;
  std::array<int, Column::kCount> ColumnGroups{0, 1, 2};

  HighlightState highlight;
  ListSlot HoverTarget;
  ListSlot EditTarget;  // a column's slot
  ContactEntry EntryClipboard;
  DragState drag;
  FindState find;

  bool FirstStart = false;
  bool NotAdministrator = false;
  bool QuitRequested = false;
  bool EditorOpen = false;
  WindowId LastForeground = 0;
  WindowId TrayForeground = 0;
  int CaptionHeight = 0;  // title-bar height, twips

  // The active data set's shown groups as stored in the settings.
  std::array<std::int16_t, 3>& StoredColumnGroups() {
    return DataSetOf(settings) == DataSet::Common ? settings.CommonColumnGroups
                                                  : settings.PrivateColumnGroups;
  }
  Result<void> SaveSettings();
};

}  // namespace korrimo
