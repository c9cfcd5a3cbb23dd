#pragma once

#include "mainwindow/main_window.h"
#include "store/state.h"

namespace korrimo {

// A click on a column's header: the left button names and styles the
// group, any other stores the header's look and lets the user put another
// group into the column.
void HeaderClick(State& state, MainWindow& mainWindow, Column column, Qt::MouseButton button);

}  // namespace korrimo
