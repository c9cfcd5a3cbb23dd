#pragma once

#include "store/data_file.h"
#include "store/journal.h"
#include "store/own_files.h"
#include "store/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace korrimo {

// A change of several data files of one folder that happens whole or not at
// all. Before each step, how to undo it goes into a journal in the folder
// (see journal.h); the journal goes when the change is complete. A step that
// fails undoes the steps before it; the steps after it do nothing, and
// Checkpoint or Commit gives its error. A change cut short by a kill is undone at the next start
// (RecoverDataFolder). Files are named within the folder.
class Transaction {
 public:
  explicit Transaction(QString folder);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // Closes the journal; one not committed stays for the next start.
  ~Transaction();

  // Record `index` of a file of records the size of `blank` becomes `bytes`;
  // an absent file is created, and a short one is first completed with
  // `blank` records, so no gap of zeros can read back as names of NUL
  // characters.
  void WriteRecord(const QString& name, qint64 index, const QByteArray& blank,
                   const QByteArray& bytes);
  // The same in the file `name` that the caller holds open as `fd`.
  void WriteRecordIn(int fd, const QString& name, qint64 index, const QByteArray& blank,
                     const QByteArray& bytes);
  // The file, absent or not, gets exactly `bytes`, written in place rather
  // than through a new file: for a file that is absent or empty, where
  // nothing can be half replaced.
  void Overwrite(const QString& name, QByteArrayView bytes);
  // The file gets exactly `bytes`, through a new file renamed over it.
  void Replace(const QString& name, QByteArrayView bytes);
  // The file goes; it is only put aside until the change is complete. An
  // absent file is no error.
  void Remove(const QString& name);
  // `from` takes the name `to`, which must be free.
  void Rename(const QString& from, const QString& to);
  // The steps so far are complete and stay: the journal is emptied and
  // serves the steps that follow, so a kill from now on undoes only those.
  // Or, after a failed step, that step's error.
  Result<void> Checkpoint();
  // The change is complete: the journal goes, then what was put aside. Or,
  // after a failed step, that step's error.
  Result<void> Commit();

 private:
  // Each of these is false after a failure, which Fail has recorded.
  bool OpenJournal(const QString& name);
  bool Record(const JournalStep& step, const QString& name);
  bool PutAside(const QString& name);
  bool WriteAt(int fd, const QString& name, qint64 oldSize, qint64 oldLength,
               const RecordWrite& write);
  void RemovePutAside();
  bool Fail(const QString& name, int error);
  QByteArray PathOf(const QString& name) const;

  QString folder_;
  std::optional<StoreError> failure_;
  int journal_ = -1;
  QString journalName_;
  qint64 journalSize_ = 0;
  QStringList putAside_;
  OwnFile temp_;  // the new content of a file being replaced
};

}  // namespace korrimo
