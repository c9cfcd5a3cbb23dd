/*
 * Guards contact records with exclusive open-file-description locks, one byte range per slot of a
 * group file. SlotLock and SlotClaim lock through a descriptor of their own, so their locks go
 * when it is closed. RecordClaim locks through the writer's descriptor instead.
 */
#include "store/slot_lock.h"

#include "platform/file_names.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace korrimo {
namespace {

struct flock RecordRange(int slot) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = off_t(slot) * ContactRecord::kBytes;
  range.l_len = ContactRecord::kBytes;
  return range;
}

// An exclusive lock needs a file open for writing.
int OpenForLock(const QString& groupFile) {
  return ::open(EncodeName(groupFile).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// True when the record's lock was had; false with errno set otherwise.
bool LockRecord(int fd, int slot) {
  struct flock range = RecordRange(slot);
  return ::fcntl(fd, F_OFD_SETLK, &range) == 0;
}

bool HeldByAnother(int error) { return error == EAGAIN || error == EACCES; }

}  // namespace

SlotLock::SlotLock(const QString& groupFile, int slot) : fd_(OpenForLock(groupFile)) {
  // If the open fails, refused_ stays false. If the lock fails, the descriptor is closed, so
  // nothing stays held.
  if (fd_ < 0 || LockRecord(fd_, slot)) return;
  refused_ = HeldByAnother(errno);
  ::close(fd_);
  fd_ = -1;
}

SlotLock::~SlotLock() {
  if (fd_ >= 0) ::close(fd_);
}

SlotClaim::SlotClaim(const QString& groupFile, int firstSlot, int count)
    : fd_(OpenForLock(groupFile)), first_(firstSlot), count_(count) {
  for (int s = first_; s < first_ + count_; ++s) {
    // If the lock fails, errno is read right after it, thanks to the short-circuit. Only
    // contention with another holder leaves a slot unheld.
    held_[std::size_t(s)] = fd_ < 0 || LockRecord(fd_, s) || !HeldByAnother(errno);
  }
}

SlotClaim::~SlotClaim() {
  if (fd_ >= 0) ::close(fd_);
}

bool SlotClaim::AllHeld() const {
  for (int s = first_; s < first_ + count_; ++s) {
    if (!Held(s)) return false;
  }
  return true;
}

// Members start in declaration order, so held_ reads the errno from the lock attempt made just
// before it.
RecordClaim::RecordClaim(int fd, int slot)
    : fd_(fd),
      slot_(slot),
      locked_(LockRecord(fd, slot)),
      held_(locked_ || !HeldByAnother(errno)) {}

// The descriptor outlives this object, so the range must be unlocked here, or it would stay locked
// until the writer closes the file.
RecordClaim::~RecordClaim() {
  if (!locked_) return;
  struct flock range = RecordRange(slot_);
  range.l_type = F_UNLCK;
  ::fcntl(fd_, F_OFD_SETLK, &range);
}

}  // namespace korrimo
