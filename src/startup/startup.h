#pragma once

#include "mainwindow/main_window.h"
#include "mainwindow/residency.h"
#include "store/state.h"

#include <memory>

namespace korrimo {

// Points the program at the private or the common data set and loads the
// three columns from it.
void SelectDataSet(State& state, MainWindow& mainWindow);

// Runs the start-up sequence and returns the resident program with its main
// window, shown on a first start and hidden in the tray otherwise. Ends the
// program (through the platform) when another copy runs or the system is
// too new.
std::unique_ptr<Residency> Main(State& state);

}  // namespace korrimo
