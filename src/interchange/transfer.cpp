#include "interchange/transfer.h"

#include "interchange/csv.h"
#include "interchange/fit.h"
#include "interchange/uid.h"
#include "interchange/vcard.h"
#include "store/data_file.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/slot_filler.h"

#include <QFileInfo>
#include <QHash>
#include <QList>

namespace korrimo {
namespace {

constexpr qint64 kLargestNotes = qint64(64) << 20;

// The empty slots of the groups to fill, found one group at a time, so that
// an import reads only as many groups as it fills.
class FreeSlots {
 public:
  FreeSlots(System& platform, const QString& folder, std::optional<int> group)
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
    // A group without its file (or with an empty one) is all empty; its file
    // is made, blank, when its first contact is written.
    if (!GroupFileMade(folder_, group_)) {
      free_.fill(true);
    } else {
      const auto records = OrEnd(platform_, ReadGroup(folder_, group_));
      for (int s = 0; s < kSlotCount; ++s) free_[s] = SlotEmpty(folder_, group_, s, records[s]);
    }
    loaded_ = true;
  }

  System& platform_;
  QString folder_;
  int group_;
  int lastGroup_;
  int slot_ = 0;
  bool loaded_ = false;
  std::array<bool, kSlotCount> free_{};
};

// The contacts already in the data set, each of which can account for one
// card: a card whose record and notes equal those of one of them was
// imported before (by a run that was cut short, say) and is not placed
// again. Two equal cards need two equal contacts.
class ExistingContacts {
 public:
  ExistingContacts(System& platform, const QString& folder) : platform_(platform), folder_(folder) {
    for (int g = 0; g < kGroupCount; ++g) {
      if (!GroupFileMade(folder, g)) continue;
      const auto records = OrEnd(platform, ReadGroup(folder, g));
      for (int s = 0; s < kSlotCount; ++s) {
        if (records[s] != BlankContactRecord()) slots_[Encode(records[s])].append({g, s});
      }
    }
  }

  // The slot of an unclaimed contact equal to `contact`, now claimed.
  std::optional<Placement> Claim(const FittedContact& contact) {
    const auto found = slots_.find(Encode(contact.record));
    if (found == slots_.end()) return std::nullopt;
    const QByteArray notes = NotesBytes(contact.notes);
    for (qsizetype i = 0; i < found->size(); ++i) {
      const Slot slot = found->at(i);
      if (NotesAt(slot) != notes) continue;
      found->remove(i);
      return Placement{slot.group, slot.slot, {}, Outcome::AlreadyThere};
    }
    return std::nullopt;
  }

 private:
  struct Slot {
    int group;
    int slot;
  };

  QByteArray NotesAt(const Slot& slot) {
    const QString path = NotesFilePath(folder_, slot.group, slot.slot);
    if (!DataFileExists(path)) return {};
    return OrEnd(platform_, ReadNotesBytes(path, kLargestNotes)).value_or(QByteArray());
  }

  System& platform_;
  QString folder_;
  QHash<QByteArray, QList<Slot>> slots_;
};

// The next free slot, with the contact written into it. Each slot is looked
// at again as it is written: the free slots were found before, and an editor
// may have opened one since.
std::optional<Placement> PlaceNext(System& platform, FreeSlots& empty, SlotFiller& filler,
                                   const FittedContact& contact) {
  const QByteArray notes = contact.notes.isEmpty() ? QByteArray() : NotesBytes(contact.notes);
  while (std::optional<Placement> place = empty.Next()) {
    if (OrEnd(platform, filler.Fill(place->group, place->slot, contact.record, notes)))
      return place;
  }
  return std::nullopt;
}

QString GroupName(System& platform, const QString& folder, int group) {
  if (!DataFileExists(GroupNamesPath(folder))) return {};
  const int groups[] = {group};
  return OrEnd(platform, ReadGroupStyles(folder, groups)).front().Name.trimmed();
}

}  // namespace

struct Importer::Parts {
  Parts(System& platform, const QString& folder, std::optional<int> group)
      : platform(platform),
        folder(folder),
        existing(platform, folder),
        empty(platform, folder, group),
        filler(folder) {}
  System& platform;
  QString folder;
  ExistingContacts existing;
  FreeSlots empty;
  SlotFiller filler;
};

Importer::Importer(System& platform, const QString& folder, std::optional<int> group)
    : parts_(std::make_unique<Parts>(platform, folder, group)) {}

Importer::~Importer() = default;

std::optional<Placement> Importer::Take(const Card& card) {
  const FittedContact contact = FitCard(card);
  std::optional<Placement> place = parts_->existing.Claim(contact);
  if (!place) place = PlaceNext(parts_->platform, parts_->empty, parts_->filler, contact);
  if (!place) return std::nullopt;
  place->name = contact.record.MainEntry.Name;
  place->fileName = NameOrFallback(card);
  place->cutFields = contact.cutFields;
  place->replacedFields = contact.replacedFields;
  return place;
}

ImportResult ImportCards(System& platform, const QString& folder, const std::vector<Card>& cards,
                         std::optional<int> group, const std::function<void(int)>& progress,
                         const std::function<void(const Placement&)>& report) {
  ImportResult result;
  Importer importer(platform, folder, group);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::optional<Placement> place = importer.Take(cards[i]);
    if (!place) {
      result.leftOut = int(cards.size() - i);
      break;
    }
    if (place->outcome == Outcome::AlreadyThere) {
      ++result.alreadyThere;
    } else {
      result.placed.push_back(*place);
      result.cutFields += place->cutFields;
    }
    if (report) report(*place);
    if (progress) progress(int(i + 1));
  }
  return result;
}

std::vector<Card> ExportCards(System& platform, const QString& folder, std::optional<int> group) {
  std::vector<Card> cards;
  for (int g = group.value_or(0); g <= group.value_or(kGroupCount - 1); ++g) {
    if (!GroupFileMade(folder, g)) continue;
    const auto records = OrEnd(platform, ReadGroup(folder, g));
    const QString name = GroupName(platform, folder, g);
    for (int s = 0; s < kSlotCount; ++s) {
      if (records[s] == BlankContactRecord()) continue;
      const auto notes =
          OrEnd(platform, ReadNotesStart(NotesFilePath(folder, g, s), kLargestNotes));
      cards.push_back(CardOf(records[s], notes.value_or(QString()), name));
      cards.back().uid = ContactUid(folder, g, s);
    }
  }
  return cards;
}

QString ReadCards(const QByteArray& bytes, const TakeCard& take) {
  return LooksLikeVCard(bytes) ? ReadVCards(bytes, take) : ReadCsv(bytes, take);
}

CardFile ReadCards(const QByteArray& bytes) {
  return CollectCards([&bytes](const TakeCard& take) { return ReadCards(bytes, take); });
}

}  // namespace korrimo
