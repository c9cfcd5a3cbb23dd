/*
 * Pure rules over a ContactRecord's parallel arrays ExtraColours, ExtraNames, ExtraNumbers and
 * ExtraEmails, with entry k spanning index k of each. An entry counts as empty when its name is
 * empty. The editor applies these rules to its record and redraws afterwards.
 */
#include "contacteditor/entries.h"

#include "store/palette.h"
#include "store/text_field.h"

namespace korrimo {

ContactEntry ExtraEntry(const ContactRecord& record, int k) {
  return {record.ExtraColours[k], record.ExtraNames[k], record.ExtraNumbers[k],
          record.ExtraEmails[k]};
}

void SetExtraEntry(ContactRecord& record, int k, const ContactEntry& entry) {
  record.ExtraColours[k] = entry.Colour;
  record.ExtraNames[k] = entry.Name;
  record.ExtraNumbers[k] = entry.Number;
  record.ExtraEmails[k] = entry.Email;
}

bool ExtraEmpty(const ContactRecord& record, int k) { return record.ExtraNames[k].isEmpty(); }

std::int32_t ShownExtraColour(const ContactRecord& record, int k) {
  return ShownColour(record.ExtraColours[k], kWhite);
}

// A move from 2 to 5 with slot 5 empty copies entry 2 into 5 and then clears 2. A drop onto itself
// or onto a filled slot returns false and leaves the record untouched.
bool DropOnEntry(ContactRecord& record, int from, int to) {
  if (from == to || !ExtraEmpty(record, to)) return false;
  SetExtraEntry(record, to, ExtraEntry(record, from));
  DeleteEntry(record, from);
  return true;
}

void DeleteEntry(ContactRecord& record, int k) { SetExtraEntry(record, k, ContactEntry{}); }

// A filled entry offers only cut and copy. An empty entry offers only paste, and only when the
// clipboard's name still has text once its trailing blanks are removed.
EntryMenu EntryMenuFor(const ContactRecord& record, int k, const ContactEntry& clipboard) {
  if (!ExtraEmpty(record, k)) return {true, true, false};
  return {false, false, !WithoutTrailingBlanks(clipboard.Name).isEmpty()};
}

void CutEntry(ContactRecord& record, int k, ContactEntry& clipboard) {
  clipboard = ExtraEntry(record, k);
  DeleteEntry(record, k);
}

// The clipboard gets the shown colour rather than the stored one.
void CopyEntry(const ContactRecord& record, int k, ContactEntry& clipboard) {
  clipboard = ExtraEntry(record, k);
  clipboard.Colour = ShownExtraColour(record, k);
}

void PasteEntry(ContactRecord& record, int k, const ContactEntry& clipboard) {
  SetExtraEntry(record, k, clipboard);
}

ContactEntry EditedEntry(const ContactEntry& old, const QString& name, const QString& number,
                         const QString& email, std::optional<std::int32_t> chosen) {
  // An empty name becomes kUntitled, so an edited entry never turns empty. When no colour was
  // chosen, the old one is kept.
  return {chosen.value_or(old.Colour), name.isEmpty() ? QString(kUntitled) : name, number, email};
}

// The dialog is right-aligned with the editor, with its top level with the entry. With editor y
// 100, entryTop 500, height 300 and lowest 800, y is first 600; its bottom would be 900, which is
// past 800, so y becomes 500.
QPoint EntryEditorPlace(QRect editor, int entryTop, QSize dialog, std::optional<int> lowest) {
  QPoint place(editor.x() + editor.width() - dialog.width(), editor.y() + entryTop);
  if (lowest && place.y() + dialog.height() > *lowest) place.setY(*lowest - dialog.height());
  return place;
}

}  // namespace korrimo
