#pragma once

#include "store/state.h"

#include <QPoint>

class QWidget;

namespace korrimo {

// Shows the group name and style dialog modally with its top-left corner at
// `topLeftPixels` (screen pixels). It edits state.EditedGroupStyle: the
// caller fills it first (HeaderStyle, groups/group_style.h) and afterwards
// applies it to the header (HeaderCaption) and writes it to Groupnames.dat
// (WriteGroupStyle), also when the dialog was closed by its close box.
void EditGroupStyle(State& state, QWidget* parent, QPoint topLeftPixels);

// Shows the group picker for column `column` (1..3) modally at the parent's
// top-left corner, with state.PickColumn = column and state.PickedGroup =
// the column's group. Afterwards state.PickedGroup holds the chosen group,
// or -1 when the user chose none. Groups moved in the picker have already
// been moved on disk, in state.ColumnGroups and in the saved settings.
void ChooseGroup(State& state, QWidget* parent, int column);

}  // namespace korrimo
