#pragma once

#include "platform/system.h"
#include "store/result.h"

#include <QString>

#include <functional>
#include <optional>

namespace korrimo {

// The lock file of a data folder. No group's file pattern takes it for one
// of its files.
inline constexpr char kDataSetLockName[] = "Korrimo.lock";

// One writer at a time in a data set: an exclusive lock (flock) on the data
// folder's lock file. An import holds it for its whole run, the running copy
// for each operation that writes more than one record or file. It ends with
// the object, or with the process however that ends, so a crash never leaves
// the data set locked. Contact editors do not take it: their slot lock
// (slot_lock.h) keeps every other writer off their record meanwhile.
class DataSetLock {
 public:
  // Nothing when someone else holds it (another process, or another lock of
  // this one). An error when the lock file cannot be had.
  static Result<std::optional<DataSetLock>> TryTake(const QString& folder);
  // Waits as long as it takes.
  static Result<DataSetLock> Take(const QString& folder);

  DataSetLock(DataSetLock&& other) noexcept;
  DataSetLock(const DataSetLock&) = delete;
  DataSetLock& operator=(const DataSetLock&) = delete;
  DataSetLock& operator=(DataSetLock&& other) noexcept;
  ~DataSetLock();

 private:
  explicit DataSetLock(int fd) : fd_(fd) {}
  int fd_;
};

// How long the running copy waits for another copy: long enough for another
// copy's drag or a small import, short enough not to leave the user with a
// window that does not answer.
inline constexpr int kBusyWaitMs = 3000;

// Tries `attempt` until it succeeds, for up to kBusyWaitMs, letting pending
// events other than the user's (repaints, timers, sockets) run meanwhile.
// True when it succeeded.
bool WaitBriefly(const std::function<bool()>& attempt);

// The lock for one operation of the running copy, waiting briefly. When
// another copy keeps it longer, the user is told that the contacts are busy
// and nothing is returned: the caller then refuses the operation.
Result<std::optional<DataSetLock>> TakeDataSetForChange(System& system, const QString& folder);

}  // namespace korrimo
