/*
 * Runs the import and the export without a window. An import reads the whole file or the standard
 * input into memory first, takes the data set's lock, undoes any half-done change, and then hands
 * each card from ReadCards to an ImportRun. ImportRun places cards until the first card the
 * Importer refuses, then only counts the rest. Finish then turns the counts and any read error
 * into messages and an exit code. An export chooses its format from the arguments, takes every
 * contact (of the group), serialises them and delivers the bytes to the standard output or into
 * the file.
 */
#include "commands/contacts_command.h"

#include "commands/contact_source.h"
#include "commands/shown_text.h"
#include "interchange/control_characters.h"
#include "interchange/csv.h"
#include "interchange/transfer.h"
#include "interchange/vcard.h"
#include "platform/file_names.h"
#include "store/data_file.h"
#include "store/data_set_lock.h"
#include "store/fatal_error.h"
#include "store/folders.h"
#include "store/recovery.h"
#include "store/settings.h"
#include "store/settings_view.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace korrimo {
namespace {

// Files with more contacts than this show their progress.
constexpr int kProgressFrom = 500;
// The name shown in messages when the file is "-".
constexpr char kStandardInput[] = "standard input";

// Flushed after every message, so lines reach a terminal in the order they were said and a killed
// import has already shown what it placed.
void Say(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

QString Line(const Placement& place) {
  // Group and slot are shown counted from 1, as the picker numbers them: group 0, slot 4 becomes
  // "group 1, slot 5".
  const QString where = QString("group %1, slot %2").arg(place.group + 1).arg(place.slot + 1);
  const QString name = ControlCharactersShown(place.name);
  return place.outcome == Outcome::AlreadyThere ? QString("%1: already in %2\n").arg(name, where)
                                                : QString("%1 -> %2\n").arg(name, where);
}

// A contact that lost something, as the summary names it.
QString LossLine(const Placement& place) {
  QString line = QString("  %1: %2 field(s) cut or left out")
                     .arg(ControlCharactersShown(place.fileName))
                     .arg(place.cutFields);
  // The replaced-characters part is added only when there are any.
  if (place.replacedFields > 0)
    line += QString(", %1 with characters replaced by \"?\"").arg(place.replacedFields);
  return line + '\n';
}

// The data set's lock for the whole import, so that no other writer chooses
// the same empty slots meanwhile: another import, or a change in a running
// copy, is waited for as long as it lasts.
DataSetLock LockForImport(System& platform, const QString& folder, std::FILE* err) {
  // The wait message is printed only when TryTake finds the lock already held.
  if (std::optional<DataSetLock> lock = OrEnd(platform, DataSetLock::TryTake(folder)))
    return std::move(*lock);
  Say(err,
      "korrimo: another copy of Korrimo is changing these contacts; waiting until it has "
      "finished\n");
  return OrEnd(platform, DataSetLock::Take(folder));
}

// One import, card by card as the reader hands them on; once the data set
// is full the rest of the file is only counted.
class ImportRun {
 public:
  ImportRun(System& platform, const QString& folder, const CommandLine& command,
            const Streams& streams)
      : importer_(platform, folder, command.group),
        command_(command),
        streams_(streams),
        progress_(!command.quiet && ::isatty(::fileno(streams.err)) == 1) {}

  // Always returns true, so the reader goes on to the end of the file even after the data set is
  // full.
  bool Take(const Card& card) {
    ++total_;
    // leftOutFrom_ stays 0 until the first refusal; from then on no card is placed.
    if (leftOutFrom_ == 0) Place(card);
    // Progress is shown every hundredth card from the 500th on (500, 600, ...), and "\r" rewrites
    // the same line each time.
    if (progress_ && total_ >= kProgressFrom && total_ % 100 == 0) {
      Say(streams_.err, QString("\rImporting: %1 contacts").arg(total_));
      progressShown_ = true;
    }
    return true;
  }

  int Finish(const QString& error, const QString& file) {
    // Ends the progress line before any other message goes to err.
    if (progressShown_) Say(streams_.err, "\n");
    // When a read error comes before any card was placed or found already there, nothing was
    // imported: no summary is printed and the exit code is 2.
    if (!error.isEmpty() && placed_ + alreadyThere_ == 0) {
      Say(streams_.err, QString("korrimo: \"%1\": %2; nothing imported\n").arg(file, error));
      return kExitWrong;
    }
    Summary();
    // When a read error comes after some cards, the summary is printed first and the exit code is
    // still 2.
    if (!error.isEmpty()) {
      Say(streams_.err,
          QString("korrimo: \"%1\": %2; the contacts before it were imported\n").arg(file, error));
      return kExitWrong;
    }
    if (leftOutFrom_ == 0) return kExitDone;
    // For example, with leftOutFrom_ 7 and total_ 10 the message says "stopped before contact 7
    // ... it and the 3 after it", and the exit code is 3.
    const QString where = command_.group ? QString("group %1 is full").arg(*command_.group + 1)
                                         : "all groups are full";
    Say(streams_.err, QString("korrimo: %1: stopped before contact %2 (\"%3\"); it and the %4 "
                              "after it were not imported\n")
                          .arg(where)
                          .arg(leftOutFrom_)
                          .arg(ControlCharactersShown(firstLeftOut_))
                          .arg(total_ - leftOutFrom_));
    return kExitNoRoom;
  }

 private:
  void Place(const Card& card) {
    const std::optional<Placement> place = importer_.Take(card);
    // The Importer returns no placement when there is no empty slot; that card's number (from 1)
    // and name are kept for the message.
    if (!place) {
      leftOutFrom_ = total_;
      firstLeftOut_ = NameOrFallback(card);
      return;
    }
    // Each line as soon as its contact is in: an import cut short has said
    // what it placed.
    if (!command_.quiet) Say(streams_.out, Line(*place));
    // A contact that is already there counts apart and adds nothing to the losses.
    if (place->outcome == Outcome::AlreadyThere) {
      ++alreadyThere_;
      return;
    }
    ++placed_;
    cutFields_ += place->cutFields;
    // Only placed contacts with cut fields are listed in the summary.
    if (place->cutFields > 0) lossy_.push_back(*place);
  }

  void Summary() {
    const QString already =
        alreadyThere_ > 0 ? QString(" (%1 were already there)").arg(alreadyThere_) : "";
    Say(streams_.out,
        QString("Imported %1 of %2 contacts%3; %4 fields did not fit and were cut or left out.\n")
            .arg(placed_)
            .arg(total_)
            .arg(already)
            .arg(cutFields_));
    if (lossy_.empty()) return;
    QString lines = "Contacts whose fields were cut or changed:\n";
    for (const Placement& place : lossy_) lines += LossLine(place);
    Say(streams_.out, lines);
  }

  Importer importer_;
  // A reference: the CommandLine must outlive the run, as it does in RunImport.
  const CommandLine& command_;
  Streams streams_;
  bool progress_;
  bool progressShown_ = false;
  int total_ = 0;
  int placed_ = 0;
  int alreadyThere_ = 0;
  int cutFields_ = 0;
  int leftOutFrom_ = 0;  // the number (from 1) of the first card left out
  QString firstLeftOut_;
  std::vector<Placement> lossy_;
};

// --format wins, then "-" means vCard 3.0, then the name's ending, in any case. For example
// "Book.CSV" gives Csv, and "book.txt" gives nothing, which RunExport refuses.
std::optional<ExportFormat> FormatOf(const CommandLine& command) {
  if (command.format) return command.format;
  if (command.file == "-") return ExportFormat::VCard3;
  const QString name = command.file.toLower();
  if (name.endsWith(".vcf") || name.endsWith(".vcard")) return ExportFormat::VCard3;
  if (name.endsWith(".csv")) return ExportFormat::Csv;
  return std::nullopt;
}

QByteArray Written(const std::vector<Card>& cards, ExportFormat format) {
  switch (format) {
    case ExportFormat::VCard3:
      return WriteVCards(cards, VCardVersion::Three);
    case ExportFormat::VCard4:
      return WriteVCards(cards, VCardVersion::Four);
    case ExportFormat::Csv:
      // Csv falls out of the switch to WriteCsv.
      break;
  }
  return WriteCsv(cards);
}

// Why nothing may be written at `path`: a folder or something other than a
// regular file is in its place. Empty when it may.
QString TargetProblem(const QString& path) {
  struct stat info {};
  // When lstat fails, for example because there is no file yet, writing may go ahead. lstat does
  // not follow a symbolic link, so a link counts as not a regular file.
  if (::lstat(EncodeName(path).constData(), &info) != 0) return {};
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return "is not a regular file";
  return {};
}

// The bytes to the standard output, or into the file whole; the problem, or
// empty.
QString Deliver(const QString& file, const QByteArray& bytes, std::FILE* out) {
  // Every byte and the flush must succeed, or the output counts as not taken.
  if (file == "-") {
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out) ==
                         std::size_t(bytes.size());
    return written && std::fflush(out) == 0 ? QString() : QString("the output was not taken");
  }
  const QString problem = TargetProblem(file);
  if (!problem.isEmpty()) return problem;
  const int error = ReplaceFile(file, bytes, Durability::Synced);
  // A nonzero result from ReplaceFile is shown as the system's error text.
  return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QString ActiveDataFolder(System& platform) {
  const Folders folders = ResolveFolders(platform);
  SettingsRecord settings = PeekSettings(folders.PrivateDataFolder);
  // When ProbeAdministrator fails, the private data set is used whatever the settings say. The
  // settings are only read, never saved.
  if (!ProbeAdministrator(platform)) SetDataSet(settings, DataSet::Private);
  return DataSetFolder(folders, settings);
}

int RunImport(System& platform, const QString& folder, const CommandLine& command,
              const Streams& streams) {
  const bool pipe = command.file == "-";
  const QString file = pipe ? kStandardInput : ShownFileName(command.file);
  const SourceBytes source =
      pipe ? ReadContactsStream(::fileno(streams.in)) : ReadContactsFile(command.file);
  // A read problem ends the import before the lock is taken or anything changes.
  if (!source.problem.isEmpty()) {
    Say(streams.err, QString("korrimo: cannot read \"%1\": %2\n").arg(file, source.problem));
    return kExitWrong;
  }
  // Held until RunImport returns, through reading the cards and Finish.
  const DataSetLock lock = LockForImport(platform, folder, streams.err);
  // What a killed import or running copy left half done is undone first.
  OrEnd(platform, RecoverDataFolder(folder));
  ImportRun run(platform, folder, command, streams);
  // ReadCards returns the error text, or empty when the whole file was read.
  const QString error =
      ReadCards(source.bytes, [&run](const Card& card) { return run.Take(card); });
  return run.Finish(error, file);
}

int RunExport(System& platform, const QString& folder, const CommandLine& command,
              const Streams& streams) {
  const std::optional<ExportFormat> format = FormatOf(command);
  const QString file = ShownFileName(command.file);
  // Without a format the export stops with exit code 2 before any contact is read.
  if (!format) {
    Say(streams.err, QString("korrimo: \"%1\": the file name must end in .vcf or .csv, or "
                             "--format must name the format\n")
                         .arg(file));
    return kExitWrong;
  }
  const std::vector<Card> cards = ExportCards(platform, folder, command.group);
  const QString problem = Deliver(command.file, Written(cards, *format), streams.out);
  const QString where = command.file == "-" ? QString("the standard output") : '"' + file + '"';
  if (!problem.isEmpty()) {
    Say(streams.err, QString("korrimo: cannot write %1: %2\n").arg(where, problem));
    return kExitWrong;
  }
  // When the data goes to the standard output, the summary goes to err, so it does not mix with
  // the vCard or CSV bytes.
  Say(command.file == "-" ? streams.err : streams.out,
      QString("Exported %1 contacts to %2.\n").arg(cards.size()).arg(where));
  return kExitDone;
}

}  // namespace korrimo
