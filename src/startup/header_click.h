#pragma once

#include "mainwindow/edit.h"
#include "store/state.h"

namespace korrimo {

// A click on the header of column 1..3: the left button names and styles
// the group, any other stores the header's look and lets the user put
// another group into the column.
void HeaderClick(State& state, Edit& edit, int column, std::int16_t button);

}  // namespace korrimo
