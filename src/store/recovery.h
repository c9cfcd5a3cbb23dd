#pragma once

#include "platform/system.h"

#include <QString>

namespace korrimo {

// Makes a data folder whole again after a kill: every change of several files
// that a process left half done is undone from its journal, and the
// program's own files that such a process left behind (a new file that was
// to replace a data file, a data file put aside) are removed. What a live
// process is still working on is left alone, and nothing but the program's
// own names is ever removed. An undo that fails ends the program with the
// system's error, its journal kept for the next try. A folder that does not
// exist has nothing to recover.
void RecoverDataFolder(System& platform, const QString& folder);

}  // namespace korrimo
