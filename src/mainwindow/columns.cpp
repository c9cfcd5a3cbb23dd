/*
 * Turns the stored files of the three shown groups into what the main window's columns display,
 * and reads the start of a slot's notes for the preview. ReadColumns reads the group styles and
 * each group's records and maps them through ToHeader and ToSlot. It then copies the shown groups
 * into the stored settings and saves them. Failed reads and saves go through OrEnd.
 */
#include "mainwindow/columns.h"

#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/palette.h"

namespace korrimo {
namespace {

HeaderView ToHeader(const GroupStyleRecord& style) {
  // A blank or all-space name shows as kUntitledGroup, and the colour falls back to kMagenta
  // through ShownColour. Bold and italic are on only for a stored 1.
  const QString name = style.Name.trimmed();
  return {name.isEmpty() ? QString(kUntitledGroup) : name, ShownColour(style.Colour, kMagenta),
          style.Bold == 1, style.Italic == 1};
}

// The preview label holds a few hundred characters at most.
constexpr qint64 kPreviewNotesBytes = 4096;

SlotView ToSlot(const ContactEntry& entry) {
  return {entry.Name, ShownColour(entry.Colour, kWhite), SlotTag(entry.Number, entry.Email)};
}

}  // namespace

QString NotesPreview(State& state, Column column, int slot) {
  const QString path = NotesFilePath(state.DataFolder, column.Of(state.ColumnGroups), slot);
  return OrEnd(state.platform, ReadNotesStart(path, kPreviewNotesBytes)).value_or(QString());
}

std::vector<Column> ColumnsShowingGroupOf(const std::array<int, Column::kCount>& columnGroups,
                                          Column column) {
  std::vector<Column> columns;
  for (const Column c : kColumns) {
    // Groups are compared, not columns, so several columns that show one group all come back
    // together.
    if (c.Of(columnGroups) == column.Of(columnGroups)) columns.push_back(c);
  }
  return columns;
}

std::array<ColumnView, Column::kCount> ReadColumns(State& state) {
  std::array<ColumnView, Column::kCount> columns;
  const auto styles = OrEnd(state.platform, ReadGroupStyles(state.DataFolder, state.ColumnGroups));
  for (int c = 0; c < 3; ++c) {
    columns[c].header = ToHeader(styles[c]);
    const auto records = OrEnd(state.platform, ReadGroup(state.DataFolder, state.ColumnGroups[c]));
    // A slot shows only its record's main entry; further entries do not appear in the columns.
    for (int s = 0; s < kSlotCount; ++s) columns[c].entries[s] = ToSlot(records[s].MainEntry);
  }
  auto& stored = state.StoredColumnGroups();
  // The shown groups are narrowed to 16 bits for the stored settings record.
  for (int c = 0; c < 3; ++c) stored[c] = std::int16_t(state.ColumnGroups[c]);
  OrEnd(state.platform, state.SaveSettings());
  return columns;
}

}  // namespace korrimo
