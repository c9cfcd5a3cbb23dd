#pragma once

#include "store/result.h"

#include <QString>

namespace korrimo {

// Makes a data folder whole again after a kill: every change of several files
// that a process left half done is undone from its journal, and the
// program's own files that such a process left behind (a new file that was
// to replace a data file, a data file put aside) are removed. What a live
// process is still working on is left alone, and nothing but the program's
// own names is ever removed. An undo that fails gives the system's error at
// once, its journal kept for the next try. A folder that does not exist has
// nothing to recover.
Result<void> RecoverDataFolder(const QString& folder);

}  // namespace korrimo
