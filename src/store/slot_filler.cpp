#include "store/slot_filler.h"

#include "store/data_file.h"
#include "store/group_files.h"
#include "store/slot_lock.h"

#include "platform/file_names.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <utility>

namespace korrimo {

namespace {

// No notes file, or an empty one. Anything but a plain file (a link, say) is
// never written through, so it counts as notes.
bool WithoutNotes(const QString& folder, int group, int slot) {
  struct stat notes {};
  if (::lstat(EncodeName(NotesFilePath(folder, group, slot)).constData(), &notes) != 0)
    return errno == ENOENT;
  return S_ISREG(notes.st_mode) && notes.st_size == 0;
}

}  // namespace

bool SlotEmpty(const QString& folder, int group, int slot, const ContactRecord& record) {
  return record == BlankContactRecord() && WithoutNotes(folder, group, slot);
}

SlotFiller::SlotFiller(QString folder)
    : folder_(std::move(folder)), change_(folder_), blank_(Encode(BlankContactRecord())) {}

SlotFiller::~SlotFiller() {
  Close();
  // After an error this does nothing: a contact whose undo failed stays in
  // the journal for the next start.
  static_cast<void>(change_.Commit());
}

Result<bool> SlotFiller::Fill(int group, int slot, const ContactRecord& record,
                              QByteArrayView notes) {
  if (group != group_) {
    if (const Result<void> opened = Open(group); !opened) return opened.error();
  }
  const RecordClaim claim(fd_, slot);
  if (!claim.Held()) return false;
  const std::optional<QByteArray> now =
      ReadAllAt(fd_, qint64(slot) * ContactRecord::kBytes, ContactRecord::kBytes);
  if (!now) return Fail(GroupFilePath(folder_, group), errno);
  // The bytes of a blank record spare decoding it, as almost every slot has them.
  const bool blank = *now == blank_ || DecodeContactRecord(*now) == BlankContactRecord();
  if (!blank || !WithoutNotes(folder_, group, slot)) return false;
  if (!notes.isEmpty()) change_.Overwrite(NotesFileName(group, slot), notes);
  change_.WriteRecordIn(fd_, GroupFileName(group), slot, blank_, Encode(record));
  if (const Result<void> done = change_.Checkpoint(); !done) return done.error();
  return true;
}

// A new group file is made whole, blank, in one rename: a running copy that
// fills the same empty file at this moment fills the replaced one, and can
// never write its blank records over a contact written here. Not synced, as
// the contacts written into it are not: an import can be run again, and
// waiting for the disk at each new group file would make up most of its time.
Result<void> SlotFiller::Open(int group) {
  Close();
  const QString path = GroupFilePath(folder_, group);
  if (!GroupFileMade(folder_, group)) {
    const int error = ReplaceFile(path, blank_.repeated(kSlotCount), Durability::Cached);
    if (error != 0) return Fail(path, error);
  }
  fd_ = OpenDataFd(path);
  if (fd_ < 0) return Fail(path, errno);
  group_ = group;
  return {};
}

// Between two contacts the journal is empty: it goes, so that nothing is left
// over. Should it not go, that is the error reported.
StoreError SlotFiller::Fail(const QString& path, int error) {
  if (const Result<void> closed = change_.Commit(); !closed) return closed.error();
  return {path, error};
}

void SlotFiller::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  group_ = -1;
}

}  // namespace korrimo
