#pragma once

#include "store/records.h"
#include "store/state.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace korrimo {

// What one group's item in the picker shows.
struct PickerItem {
  QString text;
  std::int32_t colour = kWhite;
  bool bold = false;
  bool italic = false;
  bool operator==(const PickerItem&) const = default;
};

// " Korrimo - Choose group for column 2"
QString PickerCaption(Column column);

// The 100 items from the groups' styles (group 0 first): the name without
// trailing blanks in the group's style. A group shown in a column with no
// name reads "Untitled Group", so it never counts as free.
std::array<PickerItem, kGroupCount> PickerItems(
    std::span<const GroupStyleRecord, kGroupCount> styles, const std::array<int, 3>& columnGroups);

// The groups of the two columns other than `column`, left to right: they
// cannot be chosen for it.
std::array<int, 2> TakenGroups(const std::array<int, Column::kCount>& columnGroups, Column column);

// The help line for the item under the pointer.
QString PickerHelp(const QString& itemText, bool taken);

// Places, in twips: four columns of 25, filled top to bottom.
QRect NumberPlace(int group);
QRect ItemPlace(int group);
// The hand over a shown group's item covers the item's right end.
QRect PointerPlace(int group);

// Why a nameless group refused a group dropped on it, `group` counted from 0.
QString NotFreeMessage(int group);

// Moves group `from` to the free number `to` and keeps the columns on it:
// the files and the style move, every column that showed `from` shows `to`,
// and the shown groups are saved in the active data set's settings. False,
// changing nothing, when `to` holds contacts or notes.
bool MovePickedGroup(State& state, int from, int to);

}  // namespace korrimo
