#pragma once

#include "store/records.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

namespace korrimo {

// The rules of a contact's additional entries, on the record being edited.
// An entry is empty exactly when its name is empty.

ContactEntry ExtraEntry(const ContactRecord& record, int k);
void SetExtraEntry(ContactRecord& record, int k, const ContactEntry& entry);
bool ExtraEmpty(const ContactRecord& record, int k);
// The back colour entry k's label shows.
std::int32_t ShownExtraColour(const ContactRecord& record, int k);

// A drag of entry `from` dropped on entry `to` moves it there, but only onto
// another, empty entry: entries are never swapped or overwritten. Returns
// whether it moved.
bool DropOnEntry(ContactRecord& record, int from, int to);
// A drag of entry k dropped on the trash clears it.
void DeleteEntry(ContactRecord& record, int k);

struct EntryMenu {
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool operator==(const EntryMenu&) const = default;
};
// Which of Cut, Copy and Paste the right-click menu on entry k offers.
EntryMenu EntryMenuFor(const ContactRecord& record, int k, const ContactEntry& clipboard);

// Cut keeps the stored colour; Copy keeps the colour the label shows.
void CutEntry(ContactRecord& record, int k, ContactEntry& clipboard);
void CopyEntry(const ContactRecord& record, int k, ContactEntry& clipboard);
void PasteEntry(ContactRecord& record, int k, const ContactEntry& clipboard);

// What "OK" in the entry dialog stores: an empty name becomes "Untitled",
// everything else as typed; without a chosen colour the entry keeps its own.
ContactEntry EditedEntry(const ContactEntry& old, const QString& name, const QString& number,
                         const QString& email, std::optional<std::int32_t> chosen);

// Where the entry dialog goes, in screen pixels: its top at the editor's top
// plus the entry's, its right edge on the editor's, and its bottom not below
// `lowest` (the main window's bottom) when there is one.
QPoint EntryEditorPlace(QRect editor, int entryTop, QSize dialog, std::optional<int> lowest);

}  // namespace korrimo
