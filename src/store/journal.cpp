/*
 * Turns each step of a change of several data files into one text line, reads such lines back, and
 * undoes what a journal records. StepOf accepts a line only with a known keyword, its exact field
 * count, an allowed name and in-range numbers. UndoJournal undoes the parsed steps last first and
 * cuts each undone line off, so each undo must accept finding its step already undone.
 */
#include "store/journal.h"

#include "platform/file_names.h"
#include "store/data_file.h"
#include "store/own_files.h"

#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <optional>
#include <utility>

namespace korrimo {
namespace {

// A file's size is far below this; anything above is damage.
constexpr qint64 kLargestNumber = qint64(1) << 40;

const QByteArray kCreated = "created";
const QByteArray kRenamed = "renamed";
const QByteArray kWrote = "wrote";

// Base64 has no space or line break, so a name holding either still stays one field of one line.
QByteArray NameField(const QString& name) { return EncodeName(name).toBase64(); }

// Only what a change of the program touches: a group's file, Groupnames.dat
// (both begin with "Group") or a put-aside file. Never a path.
std::optional<QString> NameOf(const QByteArray& field) {
  // A damaged field rejects the line instead of decoding to other bytes; a '/' could lead out of
  // the folder and a '\0' would end the C path early.
  const auto decoded =
      QByteArray::fromBase64Encoding(field, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.contains('/') || decoded.decoded.contains('\0'))
    return std::nullopt;
  const QString name = DecodeName(decoded.decoded);
  // Other own files, such as a journal or a temporary file, are refused, since OwnKindOf gives
  // them other kinds.
  if (!name.startsWith(QStringLiteral("Group")) && OwnKindOf(name) != OwnKind::PutAside)
    return std::nullopt;
  return name;
}

std::optional<qint64> NumberOf(const QByteArray& field) {
  bool ok = false;
  const qint64 n = field.toLongLong(&ok);
  // Empty or non-digit text fails toLongLong, and a value below 0 or above 2^40 (1099511627776) is
  // refused, so 1099511627777 makes the line unusable.
  if (!ok || n < 0 || n > kLargestNumber) return std::nullopt;
  return n;
}

std::optional<JournalStep> StepOf(const QByteArray& line) {
  const QList<QByteArray> f = line.split(' ');
  const std::optional<QString> name = f.size() >= 2 ? NameOf(f[1]) : std::nullopt;
  if (!name) return std::nullopt;
  if (f[0] == kCreated && f.size() == 2) return CreatedStep(*name);
  if (f[0] == kRenamed && f.size() == 3) {
    const std::optional<QString> newName = NameOf(f[2]);
    if (!newName) return std::nullopt;
    return RenamedStep(*name, *newName);
  }
  if (f[0] != kWrote || f.size() != 5) return std::nullopt;
  const std::optional<qint64> offset = NumberOf(f[2]);
  const std::optional<qint64> oldSize = NumberOf(f[3]);
  const auto oldBytes =
      QByteArray::fromBase64Encoding(f[4], QByteArray::AbortOnBase64DecodingErrors);
  if (!offset || !oldSize || !oldBytes) return std::nullopt;
  return WroteStep(*name, *offset, *oldSize, oldBytes.decoded);
}

QByteArray PathOf(const QString& folder, const QString& name) { return EncodeName(folder + name); }

int UndoCreated(const QString& folder, const JournalStep& step) {
  // A missing file counts as undone, as after an earlier undo that removed it but was killed
  // before cutting its line.
  if (::unlink(PathOf(folder, step.name).constData()) == 0 || errno == ENOENT) return 0;
  return errno;
}

// Renamed back only while the new name is there and the old one free: an
// undo that was cut short after this step finds nothing to do.
int UndoRenamed(const QString& folder, const JournalStep& step) {
  const QByteArray from = PathOf(folder, step.name);
  const QByteArray to = PathOf(folder, step.newName);
  if (!NameTaken(to) || NameTaken(from)) return 0;
  return ::rename(to.constData(), from.constData()) == 0 ? 0 : errno;
}

int UndoWrote(const QString& folder, const JournalStep& step) {
  const int fd =
      ::open(PathOf(folder, step.name).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    error = kNotAPlainFile;
  } else if (!WriteAllAt(fd, step.offset, step.oldBytes)) {
    error = errno != 0 ? errno : EIO;
  } else if (info.st_size > step.oldSize && ::ftruncate(fd, step.oldSize) != 0) {
    error = errno;
  }
  ::close(fd);
  return error;
}

int Undo(const QString& folder, const JournalStep& step) {
  switch (step.kind) {
    case StepKind::Created:
      return UndoCreated(folder, step);
    case StepKind::Renamed:
      return UndoRenamed(folder, step);
    case StepKind::Wrote:
      return UndoWrote(folder, step);
  }
  return 0;
}

std::optional<QByteArray> ReadAll(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return ReadAllAt(fd, 0, info.st_size);
}

}  // namespace

JournalStep CreatedStep(const QString& name) {
  JournalStep step;
  step.kind = StepKind::Created;
  step.name = name;
  return step;
}

JournalStep RenamedStep(const QString& name, const QString& newName) {
  JournalStep step;
  step.kind = StepKind::Renamed;
  step.name = name;
  step.newName = newName;
  return step;
}

JournalStep WroteStep(const QString& name, qint64 offset, qint64 oldSize, QByteArray oldBytes) {
  JournalStep step;
  step.kind = StepKind::Wrote;
  step.name = name;
  step.offset = offset;
  step.oldSize = oldSize;
  step.oldBytes = std::move(oldBytes);
  return step;
}

QByteArray JournalLine(const JournalStep& step) {
  switch (step.kind) {
    case StepKind::Created:
      return kCreated + ' ' + NameField(step.name) + '\n';
    case StepKind::Renamed:
      return kRenamed + ' ' + NameField(step.name) + ' ' + NameField(step.newName) + '\n';
    case StepKind::Wrote:
      return kWrote + ' ' + NameField(step.name) + ' ' + QByteArray::number(step.offset) + ' ' +
             QByteArray::number(step.oldSize) + ' ' + step.oldBytes.toBase64() + '\n';
  }
  return {};
}

std::vector<JournalStep> ParseJournal(const QByteArray& bytes) {
  std::vector<JournalStep> steps;
  qsizetype at = 0;
  for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', at)) {
    // `at` is where the current line starts and `end` is its break; text after the last break,
    // such as a line cut by a kill, is never parsed.
    std::optional<JournalStep> step = StepOf(bytes.sliced(at, end - at));
    if (!step) break;
    // With lines of 20 and 30 bytes, the steps get `at` 0 and 20, the offsets UndoJournal cuts the
    // journal back to.
    step->at = at;
    steps.push_back(*step);
    at = end + 1;
  }
  return steps;
}

int UndoJournal(const QString& folder, int fd) {
  const std::optional<QByteArray> bytes = ReadAll(fd);
  if (!bytes) return errno;
  const std::vector<JournalStep> steps = ParseJournal(*bytes);
  for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
    if (const int error = Undo(folder, *step); error != 0) return error;
    // The line is cut only after its undo succeeds, so a kill between the two repeats that undo at
    // the next start; a failed undo leaves its line and all earlier ones in the journal.
    if (::ftruncate(fd, step->at) != 0) return errno;
  }
  // The first parsed step starts at 0, so this matters only when nothing parsed: a journal holding
  // just a cut or unusable line is emptied too.
  return ::ftruncate(fd, 0) == 0 ? 0 : errno;
}

}  // namespace korrimo
