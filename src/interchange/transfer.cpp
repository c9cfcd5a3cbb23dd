#include "interchange/transfer.h"

#include "interchange/csv.h"
#include "interchange/fit.h"
#include "interchange/vcard.h"
#include "store/data_file.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/slot_lock.h"

#include <QFileInfo>

namespace korrimo {
namespace {

constexpr qint64 kLargestNotes = qint64(64) << 20;

// The empty slots of the groups to fill, found one group at a time, so that
// an import reads only as many groups as it fills.
class FreeSlots {
 public:
  FreeSlots(Platform& platform, const QString& folder, std::optional<int> group)
      : platform_(platform),
        folder_(folder),
        group_(group.value_or(0)),
        lastGroup_(group.value_or(kGroupCount - 1)) {}

  // The next empty slot, or nothing when none is left.
  std::optional<Placement> Next() {
    while (group_ <= lastGroup_) {
      if (!loaded_) Load();
      while (slot_ < kSlotCount) {
        const int s = slot_++;
        if (free_[s]) return Placement{group_, s, {}};
      }
      ++group_;
      slot_ = 0;
      loaded_ = false;
    }
    return std::nullopt;
  }

 private:
  void Load() {
    // A group without its file is all empty; its file is made, blank, when
    // its first contact is written.
    if (!DataFileExists(GroupFilePath(folder_, group_))) {
      free_.fill(true);
    } else {
      const auto records = ReadGroup(platform_, folder_, group_);
      for (int s = 0; s < kSlotCount; ++s) free_[s] = SlotEmpty(folder_, group_, s, records[s]);
    }
    loaded_ = true;
  }

  Platform& platform_;
  QString folder_;
  int group_;
  int lastGroup_;
  int slot_ = 0;
  bool loaded_ = false;
  std::array<bool, kSlotCount> free_{};
};

void WritePlaced(Platform& platform, const QString& folder, const Placement& place,
                 const FittedContact& contact) {
  const QString groupFile = GroupFilePath(folder, place.group);
  // Fills a new group file with blank records before the one slot is written.
  if (!DataFileExists(groupFile) || QFileInfo(groupFile).size() == 0)
    ReadGroup(platform, folder, place.group);
  WriteContact(platform, folder, place.group, place.slot, contact.record);
  // The slot had no notes, so there is nothing old to keep safe: the notes
  // are written straight into the new file, without the sync of a
  // replacement, which would make a big import take minutes.
  if (!contact.notes.isEmpty())
    OpenData(platform, NotesFilePath(folder, place.group, place.slot))
        .WriteAt(0, NotesBytes(contact.notes));
}

QString GroupName(Platform& platform, const QString& folder, int group) {
  if (!DataFileExists(GroupNamesPath(folder))) return {};
  const int groups[] = {group};
  return ReadGroupStyles(platform, folder, groups).front().Name.trimmed();
}

}  // namespace

bool SlotEmpty(const QString& folder, int group, int slot, const ContactRecord& record) {
  if (!(record == BlankContactRecord())) return false;
  // A slot open in a running copy's contact editor is taken, blank or not.
  if (SlotInUse(GroupFilePath(folder, group), slot)) return false;
  const QFileInfo notes(NotesFilePath(folder, group, slot));
  return !notes.exists() || (notes.isFile() && notes.size() == 0);
}

ImportResult ImportCards(Platform& platform, const QString& folder, const std::vector<Card>& cards,
                         std::optional<int> group, const std::function<void(int)>& progress) {
  ImportResult result;
  FreeSlots empty(platform, folder, group);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    std::optional<Placement> place = empty.Next();
    if (!place) {
      result.leftOut = int(cards.size() - i);
      break;
    }
    const FittedContact contact = FitCard(cards[i]);
    WritePlaced(platform, folder, *place, contact);
    place->name = contact.record.MainEntry.Name;
    result.placed.push_back(*place);
    result.cutFields += contact.cutFields;
    if (progress) progress(int(i + 1));
  }
  return result;
}

std::vector<Card> ExportCards(Platform& platform, const QString& folder, std::optional<int> group) {
  std::vector<Card> cards;
  for (int g = group.value_or(0); g <= group.value_or(kGroupCount - 1); ++g) {
    const QString groupFile = GroupFilePath(folder, g);
    if (!DataFileExists(groupFile) || QFileInfo(groupFile).size() == 0) continue;
    const auto records = ReadGroup(platform, folder, g);
    const QString name = GroupName(platform, folder, g);
    for (int s = 0; s < kSlotCount; ++s) {
      if (records[s] == BlankContactRecord()) continue;
      const auto notes = ReadNotesStart(platform, NotesFilePath(folder, g, s), kLargestNotes);
      cards.push_back(CardOf(records[s], notes.value_or(QString()), name));
    }
  }
  return cards;
}

CardFile ReadCards(const QByteArray& bytes) {
  return LooksLikeVCard(bytes) ? ReadVCards(bytes) : ReadCsv(bytes);
}

}  // namespace korrimo
