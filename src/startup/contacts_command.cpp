/*
 * Runs the terminal import and export of contacts and finds the data folder they work on. An
 * import first reads and parses the whole file, so a file it cannot parse changes nothing. Only
 * then does it take the data set's lock, recover any half-done change and place the cards.
 * Placements go to out; progress and problems go to err. An export picks vCard or CSV from the
 * suffix and writes through QSaveFile. The results are kExitDone, kExitWrong, or kExitNoRoom for a
 * full import.
 */
#include "startup/contacts_command.h"

#include "interchange/csv.h"
#include "interchange/transfer.h"
#include "interchange/vcard.h"
#include "startup/probes.h"
#include "startup/startup.h"
#include "store/data_set_lock.h"
#include "store/folders.h"
#include "store/recovery.h"
#include "store/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace korrimo {
namespace {

// Big enough for any address book; a bigger file is surely something else.
constexpr qint64 kLargestFile = qint64(256) << 20;
// Files with more contacts than this show their progress.
constexpr int kProgressFrom = 500;

void Say(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  // Flushed at once, so lines on out and err keep their order when both reach the same terminal.
  std::fflush(stream);
}

std::optional<QByteArray> ReadWhole(const QString& path, std::FILE* err) {
  QFile file(path);
  // The isFile check turns away folders and missing paths before they are opened.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    Say(err, QString("korrimo: cannot read \"%1\": %2\n").arg(path, file.errorString()));
    return std::nullopt;
  }
  // The limit is 256 << 20 = 268,435,456 bytes.
  if (file.size() > kLargestFile) {
    Say(err, QString("korrimo: \"%1\" is too big for a contacts file\n").arg(path));
    return std::nullopt;
  }
  return file.readAll();
}

QString Line(const Placement& place) {
  // Numbers count from 1, as the group picker shows them: group index 0, slot 4 prints "group 1,
  // slot 5".
  const QString where = QString("group %1, slot %2").arg(place.group + 1).arg(place.slot + 1);
  return place.outcome == Outcome::AlreadyThere
             ? QString("%1: already in %2\n").arg(place.name, where)
             : QString("%1 -> %2\n").arg(place.name, where);
}

// The data set's lock for the whole import, so that no other writer chooses
// the same empty slots meanwhile: another import, or a change in a running
// copy, is waited for as long as it lasts.
DataSetLock LockForImport(Platform& platform, const QString& folder, std::FILE* err) {
  // The lock is tried without waiting first, so the waiting message appears only when another
  // writer holds it.
  if (std::optional<DataSetLock> lock = DataSetLock::TryTake(platform, folder))
    return std::move(*lock);
  Say(err,
      "korrimo: another copy of Korrimo is changing these contacts; waiting until it has "
      "finished\n");
  return DataSetLock::Take(platform, folder);
}

}  // namespace

QString ActiveDataFolder(Platform& platform) {
  const Folders folders = ResolveFolders(platform);
  SettingsRecord settings = PeekSettings(folders.PrivateDataFolder);
  // Without administrator rights, the private data set is used whatever the settings name.
  if (!ProbeAdministrator(platform)) SetDataSet(settings, DataSet::Private);
  return DataSetFolder(folders, settings);
}

int RunImport(Platform& platform, const QString& folder, const QString& file,
              std::optional<int> group, std::FILE* out, std::FILE* err) {
  const std::optional<QByteArray> bytes = ReadWhole(file, err);
  // The reason has already been printed by ReadWhole.
  if (!bytes) return kExitWrong;
  const CardFile read = ReadCards(*bytes);
  if (!read.error.isEmpty()) {
    Say(err, QString("korrimo: \"%1\": %2; nothing imported\n").arg(file, read.error));
    return kExitWrong;
  }
  const int total = int(read.cards.size());
  auto progress = [total, err](int done) {
    // Only large files show progress: with 1,250 cards, it prints at 100, 200 … 1,200 and at
    // 1,250, the last with a newline; "\r" rewrites the same line.
    if (total >= kProgressFrom && (done % 100 == 0 || done == total))
      Say(err, QString("\rImporting: %1 of %2").arg(done).arg(total) + (done == total ? "\n" : ""));
  };
  // Taken only after the file has parsed, so a bad file never waits; the lock is held until the
  // function returns.
  const DataSetLock lock = LockForImport(platform, folder, err);
  // What a killed import or running copy left half done is undone first.
  RecoverDataFolder(platform, folder);
  // Each line as soon as its contact is in: an import cut short has said
  // what it placed.
  auto report = [out](const Placement& place) { Say(out, Line(place)); };
  const ImportResult result = ImportCards(platform, folder, read.cards, group, progress, report);
  const QString already =
      result.alreadyThere > 0 ? QString(" (%1 were already there)").arg(result.alreadyThere) : "";
  Say(out, QString("Imported %1 of %2 contacts%3; %4 fields did not fit and were cut or left "
                   "out.\n")
               .arg(result.placed.size())
               .arg(total)
               .arg(already)
               .arg(result.cutFields));
  if (result.leftOut == 0) return kExitDone;
  // Starts a new line after the progress counter, which prints its own newline only when it
  // reaches the total.
  if (total >= kProgressFrom) Say(err, "\n");
  // The contacts left out are taken as the last ones: with 600 cards and 20 left out, this is
  // index 580, reported as contact 581 with 19 after it.
  const Card& first = read.cards[std::size_t(total - result.leftOut)];
  // group holds the index, so group 0 is reported as "group 1".
  const QString where = group ? QString("group %1 is full").arg(*group + 1) : "all groups are full";
  Say(err, QString("korrimo: %1: stopped before contact %2 (\"%3\"); it and the %4 after it were "
                   "not imported\n")
               .arg(where)
               .arg(total - result.leftOut + 1)
               .arg(NameOrFallback(first))
               .arg(result.leftOut - 1));
  return kExitNoRoom;
}

int RunExport(Platform& platform, const QString& folder, const QString& file,
              std::optional<int> group, std::FILE* out, std::FILE* err) {
  const QString suffix = QFileInfo(file).suffix().toLower();
  // The suffix is lowered first, so "Book.VCF" and ".vcard" both give vCards.
  const bool vcard = suffix == "vcf" || suffix == "vcard";
  if (!vcard && suffix != "csv") {
    Say(err, QString("korrimo: \"%1\": the file name must end in .vcf or .csv\n").arg(file));
    return kExitWrong;
  }
  const std::vector<Card> cards = ExportCards(platform, folder, group);
  QSaveFile target(file);
  const QByteArray bytes = vcard ? WriteVCards(cards) : WriteCsv(cards);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file as it was.
  if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() ||
      !target.commit()) {
    Say(err, QString("korrimo: cannot write \"%1\": %2\n").arg(file, target.errorString()));
    return kExitWrong;
  }
  Say(out, QString("Exported %1 contacts to \"%2\".\n").arg(cards.size()).arg(file));
  return kExitDone;
}

}  // namespace korrimo
