#include "store/recovery.h"

#include "platform/file_names.h"
#include "store/data_file.h"
#include "store/journal.h"
#include "store/own_files.h"

#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korrimo {
namespace {

QStringList OwnFilesOf(const QString& folder, OwnKind kind) {
  return FolderNames(folder, [kind](const QString& name) { return OwnKindOf(name) == kind; });
}

// The own file open and locked for this process alone: not held by a live
// process, and a plain file.
bool OpenedUnheld(const Descriptor& file, bool forWriting) {
  struct stat info {};
  return file.fd >= 0 && ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode) &&
         LockOwnFile(file.fd, forWriting);
}

Result<void> UndoLeftJournal(const QString& folder, const QString& name) {
  const QByteArray path = EncodeName(folder + name);
  const Descriptor journal{::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (!OpenedUnheld(journal, true)) return {};
  if (const int error = UndoJournal(folder, journal.fd); error != 0)
    return StoreError{folder + name, error};
  ::unlink(path.constData());
  return {};
}

void RemoveLeftTemporary(const QString& folder, const QString& name) {
  const QByteArray path = EncodeName(folder + name);
  const Descriptor temp{::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (OpenedUnheld(temp, false)) ::unlink(path.constData());
}

// A file put aside by a change whose journal is gone: the change was
// complete, or has been undone.
void RemoveLeftPutAside(const QString& folder, const QString& name) {
  struct stat info {};
  if (::lstat(EncodeName(folder + JournalOf(name)).constData(), &info) == 0) return;
  ::unlink(EncodeName(folder + name).constData());
}

}  // namespace

Result<void> RecoverDataFolder(const QString& folder) {
  for (const QString& name : OwnFilesOf(folder, OwnKind::Journal)) {
    if (const Result<void> undone = UndoLeftJournal(folder, name); !undone) return undone;
  }
  for (const QString& name : OwnFilesOf(folder, OwnKind::Temporary))
    RemoveLeftTemporary(folder, name);
  for (const QString& name : OwnFilesOf(folder, OwnKind::PutAside))
    RemoveLeftPutAside(folder, name);
  return {};
}

}  // namespace korrimo
