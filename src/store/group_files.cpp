#include "store/group_files.h"

#include "store/data_file.h"
#include "store/transaction.h"

#include "platform/file_names.h"

#include <QFileInfo>

namespace korrimo {
namespace {

// The names in `folder` of the files (anything but folders) that belong to `group`.
QStringList FilesOfGroup(const QString& folder, int group) {
  const QString prefix = QStringLiteral("Group%1.").arg(group);
  return FolderNames(folder, [&](const QString& name) {
    return name.startsWith(prefix) && DataFileExists(folder + name);
  });
}

// Fills an empty file with `count` copies of `blank`.
void InitialiseIfEmpty(DataFile& file, const QByteArray& blank, int count) {
  if (file.Size() == 0) file.WriteAt(0, blank.repeated(count));
}

// One record in one write: a change of one file, which needs no journal.
void WriteRecord(System& platform, const QString& path, qint64 index, const QByteArray& blank,
                 const QByteArray& bytes) {
  DataFile file = OpenData(platform, path);
  const RecordWrite write = RecordAt(file.Size(), index, blank, bytes);
  file.WriteAt(write.offset, write.bytes);
}

constexpr char kGroupNames[] = "Groupnames.dat";

void WriteContactIn(Transaction& change, int group, int slot, const ContactRecord& record) {
  change.WriteRecord(GroupFileName(group), slot, Encode(BlankContactRecord()), Encode(record));
}

// An absent notes file reads as empty notes, so the target of a copy always
// has its notes file.
QByteArray NotesOrNone(System& platform, const QString& path) {
  if (!DataFileExists(path)) return {};
  DataFile file = OpenData(platform, path);
  return file.ReadAt(0, file.Size());
}

}  // namespace

QString GroupNamesPath(const QString& folder) { return folder + kGroupNames; }

QString GroupFileName(int group) { return QStringLiteral("Group%1.dat").arg(group); }

QString NotesFileName(int group, int slot) {
  return QStringLiteral("Group%1.%2").arg(group).arg(slot);
}

QString GroupFilePath(const QString& folder, int group) { return folder + GroupFileName(group); }

QString NotesFilePath(const QString& folder, int group, int slot) {
  return folder + NotesFileName(group, slot);
}

std::vector<GroupStyleRecord> ReadGroupStyles(System& platform, const QString& folder,
                                              std::span<const int> groups) {
  DataFile file = OpenData(platform, GroupNamesPath(folder));
  InitialiseIfEmpty(file, Encode(BlankGroupStyleRecord()), kGroupCount);
  std::vector<GroupStyleRecord> styles;
  for (int g : groups) {
    styles.push_back(DecodeGroupStyle(
        file.ReadAt(qint64(g) * GroupStyleRecord::kBytes, GroupStyleRecord::kBytes)));
  }
  return styles;
}

void WriteGroupStyle(System& platform, const QString& folder, int group,
                     const GroupStyleRecord& style) {
  WriteRecord(platform, GroupNamesPath(folder), group, Encode(BlankGroupStyleRecord()),
              Encode(style));
}

bool GroupFileMade(const QString& folder, int group) {
  const QString path = GroupFilePath(folder, group);
  return DataFileExists(path) && QFileInfo(path).size() > 0;
}

std::array<ContactRecord, kSlotCount> ReadGroup(System& platform, const QString& folder,
                                                int group) {
  DataFile file = OpenData(platform, GroupFilePath(folder, group));
  InitialiseIfEmpty(file, Encode(BlankContactRecord()), kSlotCount);
  const QByteArray all = file.ReadAt(0, qint64(kSlotCount) * ContactRecord::kBytes);
  std::array<ContactRecord, kSlotCount> records;
  for (int s = 0; s < kSlotCount; ++s) {
    records[s] = DecodeContactRecord(all.mid(s * ContactRecord::kBytes, ContactRecord::kBytes));
  }
  return records;
}

ContactRecord ReadContact(System& platform, const QString& folder, int group, int slot) {
  return DecodeContactRecord(
      OpenData(platform, GroupFilePath(folder, group))
          .ReadAt(qint64(slot) * ContactRecord::kBytes, ContactRecord::kBytes));
}

ContactEntry ReadMainEntry(System& platform, const QString& folder, int group, int slot) {
  return DecodeContactEntry(
      OpenData(platform, GroupFilePath(folder, group))
          .ReadAt(qint64(slot) * ContactRecord::kBytes, ContactEntry::kBytes));
}

void WriteContact(System& platform, const QString& folder, int group, int slot,
                  const ContactRecord& record) {
  WriteRecord(platform, GroupFilePath(folder, group), slot, Encode(BlankContactRecord()),
              Encode(record));
}

void EraseSlot(System& platform, const QString& folder, int group, int slot) {
  Transaction change(platform, folder);
  WriteContactIn(change, group, slot, BlankContactRecord());
  change.Remove(NotesFileName(group, slot));
  change.Commit();
}

void CopyContact(System& platform, const QString& folder, int fromGroup, int fromSlot, int toGroup,
                 int toSlot) {
  const ContactRecord record = ReadContact(platform, folder, fromGroup, fromSlot);
  const QByteArray notes = NotesOrNone(platform, NotesFilePath(folder, fromGroup, fromSlot));
  Transaction change(platform, folder);
  change.Replace(NotesFileName(toGroup, toSlot), notes);
  WriteContactIn(change, toGroup, toSlot, record);
  change.Commit();
}

void MoveContact(System& platform, const QString& folder, int fromGroup, int fromSlot, int toGroup,
                 int toSlot) {
  const ContactRecord record = ReadContact(platform, folder, fromGroup, fromSlot);
  const QString fromNotes = NotesFileName(fromGroup, fromSlot);
  const QString toNotes = NotesFileName(toGroup, toSlot);
  Transaction change(platform, folder);
  // The notes go over under their new name, so nothing is copied and a full
  // disk cannot stop them halfway.
  if (DataFileExists(folder + fromNotes)) {
    change.Remove(toNotes);
    change.Rename(fromNotes, toNotes);
  } else {
    change.Replace(toNotes, {});
  }
  WriteContactIn(change, toGroup, toSlot, record);
  WriteContactIn(change, fromGroup, fromSlot, BlankContactRecord());
  change.Commit();
}

void SaveContact(System& platform, const QString& folder, int group, int slot,
                 const ContactRecord& record, const std::optional<QByteArray>& notes) {
  Transaction change(platform, folder);
  if (notes) change.Replace(NotesFileName(group, slot), *notes);
  WriteContactIn(change, group, slot, record);
  change.Commit();
}

void EraseGroup(System& platform, const QString& folder, int group) {
  const QByteArray blank = Encode(BlankGroupStyleRecord());
  Transaction change(platform, folder);
  change.WriteRecord(kGroupNames, group, blank, blank);
  for (const QString& name : FilesOfGroup(folder, group)) change.Remove(name);
  change.Commit();
}

bool GroupHoldsNothing(System& platform, const QString& folder, int group) {
  const QStringList names = FilesOfGroup(folder, group);
  if (names.isEmpty()) return true;
  const QString groupFile = GroupFileName(group);
  if (names != QStringList{groupFile}) return false;
  DataFile file = OpenData(platform, folder + groupFile);
  const qint64 size = file.Size();
  for (qint64 at = 0; at < size; at += ContactRecord::kBytes) {
    if (DecodeContactRecord(file.ReadAt(at, ContactRecord::kBytes)) != BlankContactRecord()) {
      return false;
    }
  }
  return true;
}

bool MoveGroup(System& platform, const QString& folder, int from, int to) {
  if (from == to || !GroupHoldsNothing(platform, folder, to)) return false;
  const std::vector<GroupStyleRecord> styles =
      ReadGroupStyles(platform, folder, std::array{from, to});
  const QByteArray blank = Encode(BlankGroupStyleRecord());
  Transaction change(platform, folder);
  change.WriteRecord(kGroupNames, to, blank, Encode(styles[0]));
  change.WriteRecord(kGroupNames, from, blank, blank);
  for (const QString& name : FilesOfGroup(folder, to)) change.Remove(name);
  for (const QString& name : FilesOfGroup(folder, from))
    change.Rename(name, QStringLiteral("Group%1").arg(to) + name.mid(name.indexOf('.')));
  change.Commit();
  return true;
}

}  // namespace korrimo
