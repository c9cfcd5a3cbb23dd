#include "store/own_files.h"

#include "platform/file_names.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace korrimo {
namespace {

constexpr QStringView kTemporaryPrefix = u".korrimo-temp-";
constexpr QStringView kJournalPrefix = u".korrimo-journal-";

bool AllOf(QStringView text, bool (*allowed)(QChar)) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), allowed);
}
bool IsRandomPart(QStringView text) {
  return AllOf(text, [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}
bool IsNumber(QStringView text) {
  return AllOf(text, [](QChar c) { return c >= '0' && c <= '9'; });
}

QString NewName(OwnKind kind) {
  const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
  return (kind == OwnKind::Journal ? kJournalPrefix : kTemporaryPrefix).toString() + random;
}

// The name still leads to the open file: nobody removed it meanwhile.
bool StillNamed(int fd, const QByteArray& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

std::optional<OwnKind> OwnKindOf(const QString& name) {
  const QStringView view(name);
  if (view.startsWith(kTemporaryPrefix) && IsRandomPart(view.sliced(kTemporaryPrefix.size())))
    return OwnKind::Temporary;
  if (!view.startsWith(kJournalPrefix)) return std::nullopt;
  const QStringView rest = view.sliced(kJournalPrefix.size());
  const qsizetype dot = rest.indexOf('.');
  if (dot < 0) return IsRandomPart(rest) ? std::optional(OwnKind::Journal) : std::nullopt;
  if (IsRandomPart(rest.first(dot)) && IsNumber(rest.sliced(dot + 1))) return OwnKind::PutAside;
  return std::nullopt;
}

QString JournalOf(const QString& putAsideName) {
  return putAsideName.left(putAsideName.lastIndexOf('.'));
}

bool LockOwnFile(int fd, bool forWriting) {
  struct flock whole {};
  whole.l_type = forWriting ? F_WRLCK : F_RDLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

OwnFile CreateOwnFile(const QString& folder, OwnKind kind, mode_t mode) {
  for (int tries = 0; tries < 100; ++tries) {
    OwnFile file{-1, NewName(kind)};
    const QByteArray path = EncodeName(folder + file.name);
    file.fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (file.fd < 0 && errno != EEXIST) return file;
    if (file.fd < 0) continue;
    const bool locked = LockOwnFile(file.fd, true);
    // A file system without locks: the file is used unlocked, and a start-up
    // never takes such a file for a leftover.
    if (!locked && errno != EAGAIN) return file;
    // A start-up took this new file for a leftover in the instant before the
    // lock had it, or has already removed it: take another name.
    if (locked && StillNamed(file.fd, path)) return file;
    ::close(file.fd);
  }
  errno = EEXIST;
  return {};
}

}  // namespace korrimo
