#pragma once

#include "store/records.h"
#include "store/state.h"

#include <QPoint>

#include <optional>

class QWidget;

namespace korrimo {

// Shows the group name and style dialog modally with its top-left corner at
// `topLeftPixels` (screen pixels), starting from `opened` (HeaderStyle,
// groups/group_style.h). Returns the style accepted with OK, or none when
// the dialog was closed by its close box.
std::optional<GroupStyleRecord> EditGroupStyle(Platform& platform, QWidget* parent,
                                               QPoint topLeftPixels,
                                               const GroupStyleRecord& opened);

// Shows the group picker for column `column` (1..3) modally at the parent's
// top-left corner. Returns the chosen group, or none when the user chose
// none. Groups moved in the picker have already been moved on disk, in
// state.ColumnGroups and in the saved settings.
std::optional<int> ChooseGroup(State& state, QWidget* parent, Column column);

}  // namespace korrimo
