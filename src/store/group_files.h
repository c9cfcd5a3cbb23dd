#pragma once

#include "store/data_file.h"
#include "store/records.h"
#include "store/result.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace korrimo {

// `folder` is always a data folder ending with "/".
QString GroupNamesPath(const QString& folder);
QString GroupFilePath(const QString& folder, int group);
QString NotesFilePath(const QString& folder, int group, int slot);
// The same names within the folder.
QString GroupFileName(int group);
QString NotesFileName(int group, int slot);

// ---- Groupnames.dat (100 styles; created blank when empty)
Result<std::vector<GroupStyleRecord>> ReadGroupStyles(const QString& folder,
                                                      std::span<const int> groups);
Result<void> WriteGroupStyle(const QString& folder, int group, const GroupStyleRecord& style);

// ---- Group<g>.dat (30 contacts). A file of 0 bytes is filled with blank
// records first; a file of any other size is the user's and is only read.
// True once the group file has been filled: one of 0 bytes, or none, is
// still to be made.
bool GroupFileMade(const QString& folder, int group);
Result<std::array<ContactRecord, kSlotCount>> ReadGroup(const QString& folder, int group);
Result<ContactRecord> ReadContact(const QString& folder, int group, int slot);
Result<ContactEntry> ReadMainEntry(const QString& folder, int group, int slot);
Result<void> WriteContact(const QString& folder, int group, int slot, const ContactRecord& record);

// ---- whole-contact and whole-group operations. Each is one change
// (transaction.h): a failure at any step undoes the steps before it and gives
// the system's error; a kill is undone at the next start.
// Notes are written before the record that shows the contact, and a source
// is erased only after its copy is whole. Every reader and writer here gives
// the system's error when a file cannot be used.

// Blank record at the slot, notes file gone.
Result<void> EraseSlot(const QString& folder, int group, int slot);
// The source's record and notes onto the target slot; the target's old
// notes are replaced, by empty notes when the source has none.
Result<void> CopyContact(const QString& folder, int fromGroup, int fromSlot, int toGroup,
                         int toSlot);
// The same, and the source erased; the notes file is renamed, not copied.
Result<void> MoveContact(const QString& folder, int fromGroup, int fromSlot, int toGroup,
                         int toSlot);
// The contact editor's save: the notes file gets `notes`
// (when given; otherwise it stays as it is), then the slot gets `record`.
Result<void> SaveContact(const QString& folder, int group, int slot, const ContactRecord& record,
                         const std::optional<QByteArray>& notes);
// The group's style blank, and every file named "Group<g>." followed by
// anything gone: Group1.* never touches Group10.dat.
Result<void> EraseGroup(const QString& folder, int group);
// True when deleting the group's files loses nothing: it has no group file or
// one of blank records only, and no other file (no notes). A group may be
// filled without ever being named, so a blank name alone says nothing.
Result<bool> GroupHoldsNothing(const QString& folder, int group);
// Group `from`'s style and files become group `to`'s; `from` is left blank
// and without files. Refused, changing nothing, when `to` is `from` or holds
// anything (GroupHoldsNothing). One change: a failed rename, or a kill, puts
// every file and both styles back, so the group stays whole under `from`.
Result<bool> MoveGroup(const QString& folder, int from, int to);

}  // namespace korrimo
