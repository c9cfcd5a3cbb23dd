#include "platform/program_module.h"

namespace korrimo {

ProgramModule::ProgramModule(const QString& folder, ModuleName name)
    : library_(folder + name.file), entry_(name.entry) {}

QFunctionPointer ProgramModule::Resolve() {
  // Nothing is loaded before the first call; later calls find it loaded.
  return library_.resolve(entry_);
}

QString ProgramModule::Problem() const {
  // Qt tells a missing entry of a loaded module in no words of its own.
  if (library_.isLoaded()) return library_.fileName() + ": it has no entry " + entry_;
  return library_.fileName() + ": " + library_.errorString();
}

}  // namespace korrimo
