#include "store/slot_lock.h"

#include "platform/file_names.h"
#include "store/records.h"

#include <fcntl.h>
#include <unistd.h>

namespace korrimo {
namespace {

struct flock RecordRange(short type, int slot) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = off_t(slot) * ContactRecord::kBytes;
  range.l_len = ContactRecord::kBytes;
  return range;
}

int OpenForLock(const QString& groupFile) {
  return ::open(EncodeName(groupFile).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

SlotLock::SlotLock(const QString& groupFile, int slot) : fd_(OpenForLock(groupFile)) {
  struct flock range = RecordRange(F_RDLCK, slot);
  // Without the lock the editor still works; only the guard is missing.
  if (fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &range) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

SlotLock::~SlotLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool SlotInUse(const QString& groupFile, int slot) {
  const int fd = OpenForLock(groupFile);
  if (fd < 0) return false;
  struct flock range = RecordRange(F_WRLCK, slot);
  const bool inUse = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
  ::close(fd);
  return inUse;
}

}  // namespace korrimo
