#pragma once

#include "platform/module_entries.h"

#include <QLibrary>
#include <QString>

namespace korrimo {

// One module of the program, loaded from `folder` the first time its entry
// is asked for and kept loaded for the rest of the run (what it made may
// live that long).
class ProgramModule {
 public:
  ProgramModule(const QString& folder, ModuleName name);

  // The entry point, of type `Entry`; null when the module cannot be loaded
  // or has no such entry, and Problem() then says why.
  template <typename Entry>
  Entry* Get() {
    return reinterpret_cast<Entry*>(Resolve());
  }
  // "<path>: <why>", for the user.
  QString Problem() const;

 private:
  QFunctionPointer Resolve();

  QLibrary library_;
  const char* entry_;
};

}  // namespace korrimo
