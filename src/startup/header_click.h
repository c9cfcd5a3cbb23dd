#pragma once

#include "mainwindow/edit.h"
#include "store/state.h"

namespace korrimo {

// A click on a column's header: the left button names and styles the
// group, any other stores the header's look and lets the user put another
// group into the column.
void HeaderClick(State& state, Edit& edit, Column column, Qt::MouseButton button);

}  // namespace korrimo
