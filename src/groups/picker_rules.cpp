/*
 * Works out what the group picker shows and where. Items come from the stored styles, the groups
 * other columns hold are marked as taken, and the help line, caption and twip rectangles follow
 * from a group's number. MovePickedGroup moves a group's files to another number and then writes
 * the new numbers into State and the saved settings. The other functions only compute values from
 * their arguments.
 */
#include "groups/picker_rules.h"

#include "groups/group_style.h"
#include "store/data_file.h"
#include "store/fatal_error.h"
#include "store/group_files.h"

#include <algorithm>

namespace korrimo {
namespace {

constexpr int kRows = 25;
constexpr int kNumberLefts[] = {72, 3048, 5952, 8928};
constexpr int kItemLefts[] = {492, 3408, 6372, 9348};
constexpr int kItemWidth = 2448;
constexpr int kRowHeight = 288;
constexpr QSize kPointerSize(576, 384);

// Rows are 300 twips apart, and items are 288 high. Group 37 is row 37 % 25 = 12, so its top is 60
// + 300 * 12 = 3660.
int RowTop(int group) { return 60 + 300 * (group % kRows); }

}  // namespace

QString PickerCaption(Column column) {
  return QStringLiteral("%1 - Choose group for column %2").arg(kMainTitle).arg(column.Number());
}

std::array<PickerItem, kGroupCount> PickerItems(
    std::span<const GroupStyleRecord, kGroupCount> styles, const std::array<int, 3>& columnGroups) {
  std::array<PickerItem, kGroupCount> items;
  for (int g = 0; g < kGroupCount; ++g) {
    const GroupStyleRecord& style = styles[g];
    // The style's Name is taken as stored. Bold and Italic count as set for any non-zero value.
    items[g] = {style.Name, style.Colour, style.Bold != 0, style.Italic != 0};
  }
  // Each column's group is used directly as an index into items, so it must lie in
  // 0..kGroupCount-1.
  for (int g : columnGroups) {
    if (items[g].text.isEmpty()) items[g].text = kUntitledGroup;
  }
  return items;
}

std::array<int, 2> TakenGroups(const std::array<int, Column::kCount>& columnGroups, Column column) {
  std::array<int, 2> taken{};
  auto next = taken.begin();
  for (const Column other : kColumns) {
    // `next` moves on once for each column that is not `column`. For column 2 the result is column
    // 1's group, then column 3's, in kColumns order.
    if (other != column) *next++ = other.Of(columnGroups);
  }
  return taken;
}

QString PickerHelp(const QString& itemText, bool taken) {
  // The empty text is tested first, so an empty item reads "Click to select" even when it is
  // taken.
  if (itemText.isEmpty()) return "Click to select";
  if (taken) return "Already displayed in another column. - Drag to move.";
  return "Click to select - Drag to move";
}

QRect NumberPlace(int group) {
  const int column = group / kRows;
  // Group 30 is in grid column 1: left 3048, width 348. The other grid columns are 372 wide.
  return {kNumberLefts[column], RowTop(group), column == 1 ? 348 : 372, kRowHeight};
}

QRect ItemPlace(int group) {
  return {kItemLefts[group / kRows], RowTop(group), kItemWidth, kRowHeight};
}

QRect PointerPlace(int group) {
  const QRect item = ItemPlace(group);
  // The hand's right edge lines up with the item's, and it starts 60 twips higher. For group 0 the
  // item spans 492..2940, so the hand is (2364, 0, 576, 384).
  return {QPoint(item.left() + item.width() - kPointerSize.width(), item.top() - 60), kPointerSize};
}

QString NotFreeMessage(int group) {
  return QStringLiteral(
             "Group %1 is not free: it has no name, but it still holds contacts or notes. "
             "A group can only be moved to a number that holds nothing.")
      .arg(group + 1);
}

bool MovePickedGroup(State& state, int from, int to) {
  // When OrEnd rejects MoveGroup's result, the function returns before ColumnGroups or the
  // settings are touched.
  if (!OrEnd(state.platform, MoveGroup(state.DataFolder, from, to))) return false;
  // Every column showing `from` now shows `to`. The stored copy is then rewritten from all three
  // entries.
  std::ranges::replace(state.ColumnGroups, from, to);
  for (int k = 0; k < 3; ++k) state.StoredColumnGroups()[k] = std::int16_t(state.ColumnGroups[k]);
  // A failed save is left to OrEnd. The move has already happened, so true is still returned.
  OrEnd(state.platform, state.SaveSettings());
  return true;
}

}  // namespace korrimo
