#pragma once

#include <functional>

namespace korrimo {

// What a change in the Options must make happen in the rest of the program.
// Each link runs after the new value is in the settings and saved.
struct OptionsLinks {
  // The main window shows its help panel or, with quick help off, its
  // Minimize button.
  std::function<void()> quickHelpChanged;
  // The activation key is watched anew, or no longer watched.
  std::function<void()> hotKeyChanged;
  // The columns are emptied and filled from the chosen data set.
  std::function<void()> dataSetChanged;
};

}  // namespace korrimo
