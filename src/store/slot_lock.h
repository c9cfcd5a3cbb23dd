#pragma once

#include <QString>

namespace korrimo {

// Marks one contact slot of a group file as in use while the contact editor
// has it open, so that another process (an import) leaves that slot alone:
// the editor writes its whole record back and would otherwise overwrite what
// was put there meanwhile. An open-file-description read lock on the
// record's bytes: it ends with the object, or with the process.
class SlotLock {
 public:
  SlotLock(const QString& groupFile, int slot);
  ~SlotLock();
  SlotLock(const SlotLock&) = delete;
  SlotLock& operator=(const SlotLock&) = delete;

 private:
  int fd_ = -1;
};

// True when another open file holds a SlotLock on `slot` of `groupFile`.
bool SlotInUse(const QString& groupFile, int slot);

}  // namespace korrimo
