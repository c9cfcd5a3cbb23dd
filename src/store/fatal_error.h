#pragma once

#include "platform/system.h"
#include "store/result.h"

#include <utility>

namespace korrimo {

// The one place where a store error reaches the user: the message for the
// file and the system's error (the "cannot be opened" one for a permission
// or lock failure), then the program ends with a failure status. Windows,
// start-up and the commands hand every store error they get here.
[[noreturn]] void EndOnStoreError(System& system, const StoreError& error);

// The value of `result`, or, after an error, the end above.
template <class T>
T OrEnd(System& system, Result<T> result) {
  if (!result) EndOnStoreError(system, result.error());
  return *std::move(result);
}
inline void OrEnd(System& system, const Result<void>& result) {
  if (!result) EndOnStoreError(system, result.error());
}

}  // namespace korrimo
