#include "store/group_files.h"

#include "store/data_file.h"
#include "store/notes.h"

#include "platform/file_names.h"

#include <dirent.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace korrimo {
namespace {

// The names in `folder` of the files (anything but folders) that belong to `group`.
QStringList FilesOfGroup(const QString& folder, int group) {
  QStringList names;
  DIR* dir = ::opendir(EncodeName(folder).constData());
  if (dir == nullptr) return names;
  const QString prefix = QStringLiteral("Group%1.").arg(group);
  while (const dirent* entry = ::readdir(dir)) {
    const QString name = DecodeName(entry->d_name);
    if (name.startsWith(prefix) && DataFileExists(folder + name)) names.append(name);
  }
  ::closedir(dir);
  return names;
}

// Removes the name only: a link goes, what it points to stays.
void RemoveFile(Platform& platform, const QString& path) {
  if (::unlink(EncodeName(path).constData()) != 0 && errno != ENOENT) {
    FailOnFile(platform, path, errno);
  }
}

// Fills an empty file with `count` copies of `blank`.
void InitialiseIfEmpty(DataFile& file, const QByteArray& blank, int count) {
  if (file.Size() == 0) file.WriteAt(0, blank.repeated(count));
}

// Writes record `index` of a file of `blank`-sized records. A short file is
// first completed with blank bytes up to the record, so no gap of zeros can
// read back as names made of NUL characters.
void WriteRecord(DataFile& file, qint64 index, const QByteArray& blank, const QByteArray& bytes) {
  const qint64 offset = index * blank.size();
  const qint64 size = file.Size();
  if (size < offset) {
    const QByteArray pattern = blank.repeated(int(index));
    file.WriteAt(size, QByteArrayView(pattern).sliced(size));
  }
  file.WriteAt(offset, bytes);
}

// 0, or -1 with errno set.
int RenameFile(const QString& folder, const QString& from, const QString& to) {
  return std::rename(EncodeName(folder + from).constData(), EncodeName(folder + to).constData());
}

}  // namespace

QString GroupNamesPath(const QString& folder) { return folder + "Groupnames.dat"; }

QString GroupFilePath(const QString& folder, int group) {
  return folder + QStringLiteral("Group%1.dat").arg(group);
}

QString NotesFilePath(const QString& folder, int group, int slot) {
  return folder + QStringLiteral("Group%1.%2").arg(group).arg(slot);
}

std::vector<GroupStyleRecord> ReadGroupStyles(Platform& platform, const QString& folder,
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

void WriteGroupStyle(Platform& platform, const QString& folder, int group,
                     const GroupStyleRecord& style) {
  DataFile file = OpenData(platform, GroupNamesPath(folder));
  WriteRecord(file, group, Encode(BlankGroupStyleRecord()), Encode(style));
}

std::array<ContactRecord, kSlotCount> ReadGroup(Platform& platform, const QString& folder,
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

ContactRecord ReadContact(Platform& platform, const QString& folder, int group, int slot) {
  return DecodeContactRecord(
      OpenData(platform, GroupFilePath(folder, group))
          .ReadAt(qint64(slot) * ContactRecord::kBytes, ContactRecord::kBytes));
}

ContactEntry ReadMainEntry(Platform& platform, const QString& folder, int group, int slot) {
  return DecodeContactEntry(
      OpenData(platform, GroupFilePath(folder, group))
          .ReadAt(qint64(slot) * ContactRecord::kBytes, ContactEntry::kBytes));
}

void WriteContact(Platform& platform, const QString& folder, int group, int slot,
                  const ContactRecord& record) {
  DataFile file = OpenData(platform, GroupFilePath(folder, group));
  WriteRecord(file, slot, Encode(BlankContactRecord()), Encode(record));
}

void EraseSlot(Platform& platform, const QString& folder, int group, int slot) {
  WriteContact(platform, folder, group, slot, BlankContactRecord());
  RemoveFile(platform, NotesFilePath(folder, group, slot));
}

void CopyContact(Platform& platform, const QString& folder, int fromGroup, int fromSlot,
                 int toGroup, int toSlot) {
  WriteContact(platform, folder, toGroup, toSlot,
               ReadContact(platform, folder, fromGroup, fromSlot));
  // The copy replaces the target's notes in one rename: a crash leaves the
  // old notes or the new ones, never a part.
  CopyNotes(platform, NotesFilePath(folder, fromGroup, fromSlot),
            NotesFilePath(folder, toGroup, toSlot));
}

void DeleteGroupFiles(Platform& platform, const QString& folder, int group) {
  for (const QString& name : FilesOfGroup(folder, group)) RemoveFile(platform, folder + name);
}

bool GroupHoldsNothing(Platform& platform, const QString& folder, int group) {
  const QStringList names = FilesOfGroup(folder, group);
  if (names.isEmpty()) return true;
  const QString groupFile = QStringLiteral("Group%1.dat").arg(group);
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

bool MoveGroup(Platform& platform, const QString& folder, int from, int to) {
  if (from == to || !GroupHoldsNothing(platform, folder, to)) return false;
  const std::vector<GroupStyleRecord> styles =
      ReadGroupStyles(platform, folder, std::array{from, to});
  WriteGroupStyle(platform, folder, to, styles[0]);
  WriteGroupStyle(platform, folder, from, BlankGroupStyleRecord());
  DeleteGroupFiles(platform, folder, to);
  QList<std::pair<QString, QString>> renamed;
  for (const QString& name : FilesOfGroup(folder, from)) {
    const QString newName = QStringLiteral("Group%1").arg(to) + name.mid(name.indexOf('.'));
    if (RenameFile(folder, name, newName) != 0) {
      const int error = errno;
      for (auto done = renamed.crbegin(); done != renamed.crend(); ++done) {
        RenameFile(folder, done->second, done->first);
      }
      WriteGroupStyle(platform, folder, from, styles[0]);
      WriteGroupStyle(platform, folder, to, styles[1]);
      FailOnFile(platform, folder + name, error);
    }
    renamed.append({name, newName});
  }
  return true;
}

}  // namespace korrimo
