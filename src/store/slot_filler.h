#pragma once

#include "store/records.h"
#include "store/result.h"
#include "store/transaction.h"

#include <QByteArrayView>
#include <QString>

namespace korrimo {

// A slot is empty when its record is blank and it has no notes (or empty
// ones).
bool SlotEmpty(const QString& folder, int group, int slot, const ContactRecord& record);

// Contacts written into empty slots one after another, as an import places
// them. Each is one change: its notes, then its record, both written in place
// (an empty slot has nothing to replace), under the slot's claim. One journal
// serves the whole run and is emptied as each contact is in, so a kill or a
// full disk undoes the contact being written and nothing before it. The
// group file being filled stays open from its first contact to its last. The
// caller holds the data set's lock, so no other writer chooses these slots,
// renames or removes these files meanwhile.
class SlotFiller {
 public:
  explicit SlotFiller(QString folder);
  // The journal goes.
  ~SlotFiller();
  SlotFiller(const SlotFiller&) = delete;
  SlotFiller& operator=(const SlotFiller&) = delete;

  // Writes the contact when its slot is empty at this moment and no contact
  // editor, of any copy, has it open; false, writing nothing, otherwise. After
  // an error the contact being written is undone and the filler is spent.
  Result<bool> Fill(int group, int slot, const ContactRecord& record, QByteArrayView notes);

 private:
  Result<void> Open(int group);
  void Close();
  StoreError Fail(const QString& path, int error);

  QString folder_;
  Transaction change_;
  const QByteArray blank_;  // a blank record's bytes
  int group_ = -1;
  int fd_ = -1;
};

}  // namespace korrimo
