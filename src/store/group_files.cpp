/*
 * Reads and writes a folder's group files. Each "GroupN.dat" holds kSlotCount fixed-size contact
 * records, "GroupN.M" holds the notes of slot M, and Groupnames.dat holds one style record per
 * group. Single-record writes go straight through OpenData and RecordAt. Changes that touch
 * several records or files are queued on a Transaction and applied together by Commit. Readers of
 * a whole file first fill an empty one with blank records, so a new file reads as blanks.
 */
#include "store/group_files.h"

#include "store/data_file.h"
#include "store/transaction.h"

#include "platform/file_names.h"

#include <QFileInfo>

namespace korrimo {
namespace {

// The names in `folder` of the files (anything but folders) that belong to `group`.
QStringList FilesOfGroup(const QString& folder, int group) {
  // The dot keeps group 1 apart from group 12: "Group1." matches "Group1.dat" and "Group1.7" but
  // not "Group12.dat". Groupnames.dat never matches.
  const QString prefix = QStringLiteral("Group%1.").arg(group);
  return FolderNames(folder, [&](const QString& name) {
    // DataFileExists counts a link, so a link with a group file's name is listed and is refused
    // when it is opened.
    return name.startsWith(prefix) && DataFileExists(folder + name);
  });
}

// Fills an empty file with `count` copies of `blank`.
Result<void> InitialiseIfEmpty(DataFile& file, const QByteArray& blank, int count) {
  const Result<qint64> size = file.Size();
  if (!size) return size.error();
  // Only a size of exactly 0 triggers filling, as one all-or-nothing write; a short but non-empty
  // file is left as it is.
  if (*size == 0) return file.WriteAt(0, blank.repeated(count));
  return {};
}

// One record in one write: a change of one file, which needs no journal.
Result<void> WriteRecord(const QString& path, qint64 index, const QByteArray& blank,
                         const QByteArray& bytes) {
  Result<DataFile> file = OpenData(path);
  if (!file) return file.error();
  const Result<qint64> size = file->Size();
  if (!size) return size.error();
  // When the file ends before record `index`, the write RecordAt gives also adds blank records for
  // the gap.
  const RecordWrite write = RecordAt(*size, index, blank, bytes);
  return file->WriteAt(write.offset, write.bytes);
}

// `length` bytes of the file at `path` from `offset`.
Result<QByteArray> ReadFrom(const QString& path, qint64 offset, qint64 length) {
  Result<DataFile> file = OpenData(path);
  if (!file) return file.error();
  return file->ReadAt(offset, length);
}

// A bare name, for Transaction calls; GroupNamesPath adds the folder.
constexpr char kGroupNames[] = "Groupnames.dat";

void WriteContactIn(Transaction& change, int group, int slot, const ContactRecord& record) {
  // Writes in a transaction use the same blank filler as the direct WriteContact.
  change.WriteRecord(GroupFileName(group), slot, Encode(BlankContactRecord()), Encode(record));
}

// An absent notes file reads as empty notes, so the target of a copy always
// has its notes file.
Result<QByteArray> NotesOrNone(const QString& path) {
  // A missing file reads as empty notes; a link counts as present, so OpenData refuses it.
  if (!DataFileExists(path)) return QByteArray();
  Result<DataFile> file = OpenData(path);
  if (!file) return file.error();
  const Result<qint64> size = file->Size();
  if (!size) return size.error();
  return file->ReadAt(0, *size);
}

}  // namespace

QString GroupNamesPath(const QString& folder) { return folder + kGroupNames; }

QString GroupFileName(int group) { return QStringLiteral("Group%1.dat").arg(group); }

QString NotesFileName(int group, int slot) {
  // Group 2, slot 5 gives "Group2.5".
  return QStringLiteral("Group%1.%2").arg(group).arg(slot);
}

QString GroupFilePath(const QString& folder, int group) { return folder + GroupFileName(group); }

QString NotesFilePath(const QString& folder, int group, int slot) {
  return folder + NotesFileName(group, slot);
}

Result<std::vector<GroupStyleRecord>> ReadGroupStyles(const QString& folder,
                                                      std::span<const int> groups) {
  Result<DataFile> file = OpenData(GroupNamesPath(folder));
  if (!file) return file.error();
  // Groupnames.dat is created and filled with kGroupCount blank styles when empty, before any
  // record is read.
  if (const Result<void> made =
          InitialiseIfEmpty(*file, Encode(BlankGroupStyleRecord()), kGroupCount);
      !made)
    return made.error();
  std::vector<GroupStyleRecord> styles;
  // One record per requested group, in the order given, so each result's index matches its place
  // in `groups`.
  for (int g : groups) {
    const Result<QByteArray> bytes =
        file->ReadAt(qint64(g) * GroupStyleRecord::kBytes, GroupStyleRecord::kBytes);
    if (!bytes) return bytes.error();
    styles.push_back(DecodeGroupStyle(*bytes));
  }
  return styles;
}

Result<void> WriteGroupStyle(const QString& folder, int group, const GroupStyleRecord& style) {
  return WriteRecord(GroupNamesPath(folder), group, Encode(BlankGroupStyleRecord()), Encode(style));
}

bool GroupFileMade(const QString& folder, int group) {
  const QString path = GroupFilePath(folder, group);
  // A present but empty group file counts as not made.
  return DataFileExists(path) && QFileInfo(path).size() > 0;
}

Result<std::array<ContactRecord, kSlotCount>> ReadGroup(const QString& folder, int group) {
  Result<DataFile> file = OpenData(GroupFilePath(folder, group));
  if (!file) return file.error();
  if (const Result<void> made = InitialiseIfEmpty(*file, Encode(BlankContactRecord()), kSlotCount);
      !made)
    return made.error();
  // One read of every slot, then split into records; bytes after kSlotCount records are ignored.
  const Result<QByteArray> all = file->ReadAt(0, qint64(kSlotCount) * ContactRecord::kBytes);
  if (!all) return all.error();
  std::array<ContactRecord, kSlotCount> records;
  for (int s = 0; s < kSlotCount; ++s) {
    records[s] = DecodeContactRecord(all->mid(s * ContactRecord::kBytes, ContactRecord::kBytes));
  }
  return records;
}

Result<ContactRecord> ReadContact(const QString& folder, int group, int slot) {
  const Result<QByteArray> bytes = ReadFrom(
      GroupFilePath(folder, group), qint64(slot) * ContactRecord::kBytes, ContactRecord::kBytes);
  if (!bytes) return bytes.error();
  return DecodeContactRecord(*bytes);
}

Result<ContactEntry> ReadMainEntry(const QString& folder, int group, int slot) {
  // Only the first ContactEntry::kBytes of the slot's record are read.
  const Result<QByteArray> bytes = ReadFrom(
      GroupFilePath(folder, group), qint64(slot) * ContactRecord::kBytes, ContactEntry::kBytes);
  if (!bytes) return bytes.error();
  return DecodeContactEntry(*bytes);
}

Result<void> WriteContact(const QString& folder, int group, int slot, const ContactRecord& record) {
  return WriteRecord(GroupFilePath(folder, group), slot, Encode(BlankContactRecord()),
                     Encode(record));
}

Result<void> EraseSlot(const QString& folder, int group, int slot) {
  // The blank record and the notes removal are committed together, so either both happen or
  // neither does.
  Transaction change(folder);
  WriteContactIn(change, group, slot, BlankContactRecord());
  change.Remove(NotesFileName(group, slot));
  return change.Commit();
}

Result<void> CopyContact(const QString& folder, int fromGroup, int fromSlot, int toGroup,
                         int toSlot) {
  const Result<ContactRecord> record = ReadContact(folder, fromGroup, fromSlot);
  if (!record) return record.error();
  // Both are read before the transaction starts. Empty notes still replace the target's, so no old
  // notes stay with the copied record.
  const Result<QByteArray> notes = NotesOrNone(NotesFilePath(folder, fromGroup, fromSlot));
  if (!notes) return notes.error();
  Transaction change(folder);
  change.Replace(NotesFileName(toGroup, toSlot), *notes);
  WriteContactIn(change, toGroup, toSlot, *record);
  return change.Commit();
}

Result<void> MoveContact(const QString& folder, int fromGroup, int fromSlot, int toGroup,
                         int toSlot) {
  const Result<ContactRecord> record = ReadContact(folder, fromGroup, fromSlot);
  if (!record) return record.error();
  const QString fromNotes = NotesFileName(fromGroup, fromSlot);
  const QString toNotes = NotesFileName(toGroup, toSlot);
  Transaction change(folder);
  // The notes go over under their new name, so nothing is copied and a full
  // disk cannot stop them halfway.
  if (DataFileExists(folder + fromNotes)) {
    // The target name is freed before the rename takes it.
    change.Remove(toNotes);
    change.Rename(fromNotes, toNotes);
  } else {
    // Without source notes, the target gets an empty notes file, replacing any old one.
    change.Replace(toNotes, {});
  }
  WriteContactIn(change, toGroup, toSlot, *record);
  // The source slot is blanked after the target is written, in the same commit.
  WriteContactIn(change, fromGroup, fromSlot, BlankContactRecord());
  return change.Commit();
}

Result<void> SaveContact(const QString& folder, int group, int slot, const ContactRecord& record,
                         const std::optional<QByteArray>& notes) {
  Transaction change(folder);
  // Without `notes` the slot's notes file is left unchanged.
  if (notes) change.Replace(NotesFileName(group, slot), *notes);
  WriteContactIn(change, group, slot, record);
  return change.Commit();
}

Result<void> EraseGroup(const QString& folder, int group) {
  const QByteArray blank = Encode(BlankGroupStyleRecord());
  Transaction change(folder);
  change.WriteRecord(kGroupNames, group, blank, blank);
  // Every file of the group goes, the group file and all its notes files alike.
  for (const QString& name : FilesOfGroup(folder, group)) change.Remove(name);
  return change.Commit();
}

Result<bool> GroupHoldsNothing(const QString& folder, int group) {
  const QStringList names = FilesOfGroup(folder, group);
  if (names.isEmpty()) return true;
  const QString groupFile = GroupFileName(group);
  // Any file besides the group file (a notes file) means the group holds something.
  if (names != QStringList{groupFile}) return false;
  Result<DataFile> file = OpenData(folder + groupFile);
  if (!file) return file.error();
  const Result<qint64> size = file->Size();
  if (!size) return size.error();
  // Record by record; any non-blank record means the group holds something.
  for (qint64 at = 0; at < *size; at += ContactRecord::kBytes) {
    const Result<QByteArray> bytes = file->ReadAt(at, ContactRecord::kBytes);
    if (!bytes) return bytes.error();
    if (DecodeContactRecord(*bytes) != BlankContactRecord()) return false;
  }
  return true;
}

Result<bool> MoveGroup(const QString& folder, int from, int to) {
  // Moving a group onto itself changes nothing and reports false.
  if (from == to) return false;
  const Result<bool> free = GroupHoldsNothing(folder, to);
  // An error, or a target that still holds something, is returned as it is.
  if (!free || !*free) return free;
  const Result<std::vector<GroupStyleRecord>> styles =
      ReadGroupStyles(folder, std::array{from, to});
  if (!styles) return styles.error();
  const QByteArray blank = Encode(BlankGroupStyleRecord());
  Transaction change(folder);
  // styles->front() is the style of `from`, in the order of the array passed.
  change.WriteRecord(kGroupNames, to, blank, Encode(styles->front()));
  change.WriteRecord(kGroupNames, from, blank, blank);
  // The target's leftover files (a blank group file at most) go first, so the renames find their
  // names free.
  for (const QString& name : FilesOfGroup(folder, to)) change.Remove(name);
  for (const QString& name : FilesOfGroup(folder, from))
    change.Rename(name, QStringLiteral("Group%1").arg(to) + name.mid(name.indexOf('.')));
  if (const Result<void> done = change.Commit(); !done) return done.error();
  return true;
}

}  // namespace korrimo
