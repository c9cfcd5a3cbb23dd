#include "store/transaction.h"

#include "platform/file_names.h"
#include "store/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace korrimo {

Transaction::Transaction(QString folder) : folder_(std::move(folder)) {}

Transaction::~Transaction() {
  if (temp_.fd >= 0) DropTemporary(folder_, temp_);
  if (journal_ >= 0) ::close(journal_);
}

QByteArray Transaction::PathOf(const QString& name) const { return EncodeName(folder_ + name); }

bool Transaction::OpenJournal(const QString& name) {
  if (journal_ >= 0) return true;
  // Whoever may change the data set may undo the change: the journal has the
  // mode of the folder's data files.
  const std::optional<mode_t> mode = NewFileMode(folder_ + "journal");
  const OwnFile journal = CreateOwnFile(folder_, OwnKind::Journal, mode.value_or(0666));
  if (journal.fd < 0) return Fail(name, errno);
  journal_ = journal.fd;
  journalName_ = journal.name;
  if (mode && ::fchmod(journal_, *mode) != 0) return Fail(name, errno);
  return true;
}

bool Transaction::Record(const JournalStep& step, const QString& name) {
  if (!OpenJournal(name)) return false;
  const QByteArray line = JournalLine(step);
  // A line cut short has no line break and is not taken for a step.
  if (!WriteAllAt(journal_, journalSize_, line)) return Fail(name, errno != 0 ? errno : EIO);
  journalSize_ += line.size();
  return true;
}

void Transaction::WriteRecord(const QString& name, qint64 index, const QByteArray& blank,
                              const QByteArray& bytes) {
  if (failure_) return;
  if (!NameTaken(PathOf(name)) && !Record(CreatedStep(name), name)) return;
  const Descriptor file{OpenDataFd(folder_ + name)};
  if (file.fd < 0) {
    Fail(name, errno);
    return;
  }
  WriteRecordIn(file.fd, name, index, blank, bytes);
}

void Transaction::WriteRecordIn(int fd, const QString& name, qint64 index, const QByteArray& blank,
                                const QByteArray& bytes) {
  if (failure_) return;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    Fail(name, errno);
    return;
  }
  const qint64 size = info.st_size;
  const RecordWrite write = RecordAt(size, index, blank, bytes);
  const qint64 end = write.offset + write.bytes.size();
  WriteAt(fd, name, size, std::min(size, end) - write.offset, write);
}

void Transaction::Overwrite(const QString& name, QByteArrayView bytes) {
  if (failure_) return;
  const bool created = !NameTaken(PathOf(name));
  if (created && !Record(CreatedStep(name), name)) return;
  const Descriptor file{created ? CreateDataFd(folder_ + name) : OpenDataFd(folder_ + name)};
  if (file.fd < 0) {
    Fail(name, errno);
    return;
  }
  // Removing a file that this change made undoes what was written into it.
  if (created) {
    if (!WriteAllAt(file.fd, 0, bytes)) Fail(name, errno != 0 ? errno : EIO);
    return;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    Fail(name, errno);
    return;
  }
  if (!WriteAt(file.fd, name, info.st_size, info.st_size, {0, bytes.toByteArray()})) return;
  if (info.st_size > bytes.size() && ::ftruncate(file.fd, bytes.size()) != 0) Fail(name, errno);
}

// Writes `write` into the file open as `fd`, of `oldSize` bytes, once the
// `oldLength` bytes from the write's offset on are in the journal.
bool Transaction::WriteAt(int fd, const QString& name, qint64 oldSize, qint64 oldLength,
                          const RecordWrite& write) {
  const std::optional<QByteArray> old = ReadAllAt(fd, write.offset, oldLength);
  if (!old) return Fail(name, errno);
  if (!Record(WroteStep(name, write.offset, oldSize, *old), name)) return false;
  if (!WriteAllAt(fd, write.offset, write.bytes)) return Fail(name, errno != 0 ? errno : EIO);
  return true;
}

void Transaction::Replace(const QString& name, QByteArrayView bytes) {
  if (failure_) return;
  if (const int error = WriteTemporary(folder_ + name, bytes, Durability::Synced, temp_);
      error != 0) {
    Fail(name, error);
    return;
  }
  if (NameTaken(PathOf(name)) && !PutAside(name)) return;
  if (!Record(CreatedStep(name), name)) return;
  if (::rename(PathOf(temp_.name).constData(), PathOf(name).constData()) != 0) {
    Fail(name, errno);
    return;
  }
  ::close(temp_.fd);
  temp_.fd = -1;
}

void Transaction::Remove(const QString& name) {
  if (failure_) return;
  if (NameTaken(PathOf(name))) PutAside(name);
}

void Transaction::Rename(const QString& from, const QString& to) {
  if (failure_ || !Record(RenamedStep(from, to), from)) return;
  if (::rename(PathOf(from).constData(), PathOf(to).constData()) != 0) Fail(from, errno);
}

bool Transaction::PutAside(const QString& name) {
  if (!OpenJournal(name)) return false;
  const QString aside = journalName_ + '.' + QString::number(putAside_.size());
  Rename(name, aside);
  putAside_.append(aside);
  return !failure_;
}

Result<void> Transaction::Checkpoint() {
  if (failure_) return *failure_;
  if (journal_ < 0) return {};
  // An empty journal undoes nothing.
  if (::ftruncate(journal_, 0) != 0) {
    Fail(journalName_, errno);
    return *failure_;
  }
  journalSize_ = 0;
  RemovePutAside();
  return {};
}

Result<void> Transaction::Commit() {
  if (failure_) return *failure_;
  if (journal_ < 0) return {};
  // An empty journal undoes nothing, should its name not go.
  if (::unlink(PathOf(journalName_).constData()) != 0) {
    const int error = errno;
    if (::ftruncate(journal_, 0) != 0) {
      Fail(journalName_, error);
      return *failure_;
    }
  }
  ::close(journal_);
  journal_ = -1;
  RemovePutAside();
  return {};
}

// Left over by a kill, these go at the next start.
void Transaction::RemovePutAside() {
  for (const QString& aside : putAside_) ::unlink(PathOf(aside).constData());
  putAside_.clear();
}

bool Transaction::Fail(const QString& name, int error) {
  if (temp_.fd >= 0) DropTemporary(folder_, temp_);
  // An undo that fails leaves the journal for the next start to finish.
  if (journal_ >= 0 && UndoJournal(folder_, journal_) == 0)
    ::unlink(PathOf(journalName_).constData());
  if (journal_ >= 0) ::close(journal_);
  journal_ = -1;
  failure_ = StoreError{folder_ + name, error};
  return false;
}

}  // namespace korrimo
