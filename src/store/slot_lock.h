#pragma once

#include "store/records.h"

#include <QString>

#include <bitset>

namespace korrimo {

// Contact editors and writers share a group file through locks on its
// records' bytes (open-file-description locks, which end with the object or
// with the process). Each is exclusive: an editor keeps its record for as
// long as it is open, a writer claims the records it checks and writes for
// just that long, and neither touches a record that the other holds.

// The contact editor's hold on the record it has open: it writes the whole
// record back when it saves, so no other writer, of this process or another,
// may write that record or its notes meanwhile.
class SlotLock {
 public:
  // Tries once.
  SlotLock(const QString& groupFile, int slot);
  ~SlotLock();
  SlotLock(const SlotLock&) = delete;
  SlotLock& operator=(const SlotLock&) = delete;

  // True when another editor or a writer holds the record at this moment. A
  // group file that cannot be opened is no refusal: the editor then works
  // without the guard, and its own read of the file reports what is wrong.
  bool Refused() const { return refused_; }

 private:
  int fd_ = -1;
  bool refused_ = false;
};

// A writer's claim on records of a group file while it checks and writes
// them: it gets each record that no contact editor has open, and keeps
// editors from opening those records until it goes. A group file that does
// not exist has no editor, so every record of it counts as claimed (as of
// one that cannot be opened, which the writer's own open then reports).
class SlotClaim {
 public:
  SlotClaim(const QString& groupFile, int firstSlot, int count);
  ~SlotClaim();
  SlotClaim(const SlotClaim&) = delete;
  SlotClaim& operator=(const SlotClaim&) = delete;

  bool Held(int slot) const { return held_[std::size_t(slot)]; }
  bool AllHeld() const;

 private:
  int fd_ = -1;
  int first_;
  int count_;
  std::bitset<kSlotCount> held_;
};

// The same claim on one record of a group file that the writer holds open as
// `fd`, for a writer that fills one record after another through one
// descriptor. It goes with the object.
class RecordClaim {
 public:
  RecordClaim(int fd, int slot);
  ~RecordClaim();
  RecordClaim(const RecordClaim&) = delete;
  RecordClaim& operator=(const RecordClaim&) = delete;

  bool Held() const { return held_; }

 private:
  int fd_;
  int slot_;
  bool locked_;
  bool held_;
};

}  // namespace korrimo
