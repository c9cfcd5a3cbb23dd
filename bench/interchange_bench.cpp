// Import and export of 3,000 contacts (100 full groups), each with a number,
// an e-mail address, two lines of notes and three further entries. Compare
// with store_bench's RewriteEveryRecord, the same number of records read and
// written one at a time, and the import as the command runs it (each card
// placed as the reader hands it on) with WriteDirectly, the same group and
// notes files written straight from memory, and with ReadAndFit, its part
// that writes nothing. And the readers on files of growing size, to show
// that they take time in step with a file's size.
#include "interchange/csv.h"
#include "interchange/fit.h"
#include "interchange/transfer.h"
#include "interchange/vcard.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "support/fake_platform.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace korrimo {
namespace {

constexpr int kContacts = kGroupCount * kSlotCount;

std::vector<Card> Cards() {
  std::vector<Card> cards;
  for (int i = 0; i < kContacts; ++i) {
    Card card{QString("Somebody %1").arg(i),
              "555 0100",
              "some@example.org",
              0x00C0C0FF,
              "First line of notes\nSecond line, with a comma",
              "Group",
              {}};
    for (int e = 0; e < 3; ++e) card.entries.push_back({e, "Extra name", "555 0199", "", {}});
    cards.push_back(card);
  }
  return cards;
}

void Import(benchmark::State& bench, QByteArray (*write)(const std::vector<Card>&)) {
  const QByteArray file = write(Cards());
  test::FakePlatform platform;
  for (auto _ : bench) {
    bench.PauseTiming();
    QTemporaryDir folder;
    bench.ResumeTiming();
    const ImportResult result =
        ImportCards(platform, folder.path() + '/', ReadCards(file).cards, std::nullopt, {});
    if (result.placed.size() != std::size_t(kContacts)) std::abort();
  }
  bench.SetItemsProcessed(bench.iterations() * kContacts);
}

// As korrimo-commands imports: no list of cards, each placed as it is read.
void ImportAsRead(benchmark::State& bench) {
  const QByteArray file = WriteVCards(Cards());
  test::FakePlatform platform;
  for (auto _ : bench) {
    bench.PauseTiming();
    QTemporaryDir folder;
    bench.ResumeTiming();
    Importer importer(platform, folder.path() + '/', std::nullopt);
    int placed = 0;
    const QString error = ReadCards(file, [&](const Card& card) {
      placed += importer.Take(card).has_value() ? 1 : 0;
      return true;
    });
    if (!error.isEmpty() || placed != kContacts) std::abort();
  }
  bench.SetItemsProcessed(bench.iterations() * kContacts);
}
BENCHMARK(ImportAsRead)->Unit(benchmark::kMillisecond);

// The part of ImportAsRead that writes nothing: the cards read and fitted.
void ReadAndFit(benchmark::State& bench) {
  const QByteArray file = WriteVCards(Cards());
  for (auto _ : bench) {
    int fitted = 0;
    const QString error = ReadCards(file, [&](const Card& card) {
      fitted += FitCard(card).record.MainEntry.Name.isEmpty() ? 0 : 1;
      return true;
    });
    if (!error.isEmpty() || fitted != kContacts) std::abort();
  }
  bench.SetItemsProcessed(bench.iterations() * kContacts);
}
BENCHMARK(ReadAndFit)->Unit(benchmark::kMillisecond);

// The floor of an import: the records and notes files it makes, written
// straight from memory, each group file in one write, with no reading,
// fitting, journal, lock or look at what is there.
void WriteDirectly(benchmark::State& bench) {
  std::vector<FittedContact> fitted;
  for (const Card& card : Cards()) fitted.push_back(FitCard(card));
  for (auto _ : bench) {
    bench.PauseTiming();
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    bench.ResumeTiming();
    for (int g = 0; g < kGroupCount; ++g) {
      QByteArray records;
      for (int s = 0; s < kSlotCount; ++s) {
        const FittedContact& contact = fitted[std::size_t(g * kSlotCount + s)];
        records += Encode(contact.record);
        QFile notes(NotesFilePath(folder, g, s));
        if (!notes.open(QIODevice::WriteOnly) || notes.write(NotesBytes(contact.notes)) < 0)
          std::abort();
      }
      QFile group(GroupFilePath(folder, g));
      if (!group.open(QIODevice::WriteOnly) || group.write(records) != records.size()) std::abort();
    }
  }
  bench.SetItemsProcessed(bench.iterations() * kContacts);
}
BENCHMARK(WriteDirectly)->Unit(benchmark::kMillisecond);

void Export(benchmark::State& bench, QByteArray (*write)(const std::vector<Card>&)) {
  test::FakePlatform platform;
  QTemporaryDir folder;
  ImportCards(platform, folder.path() + '/', Cards(), std::nullopt, {});
  for (auto _ : bench) {
    const QByteArray file = write(ExportCards(platform, folder.path() + '/', std::nullopt));
    benchmark::DoNotOptimize(file.size());
  }
  bench.SetItemsProcessed(bench.iterations() * kContacts);
}

// Reading files of growing size: the time per byte stays the same
// (Complexity reports the fit), so no file takes a reader longer than in
// step with its size.
QByteArray Grown(QByteArray file, const QByteArray& line, const QByteArray& end, qint64 bytes) {
  file.reserve(bytes + end.size());
  while (file.size() < bytes) file += line;
  return file + end;
}

// Lines that end in "=" after a head whose colon never comes (an open quote
// hides it): folded on and on, one property.
QByteArray SoftBreaks(qint64 bytes) {
  return Grown("BEGIN:VCARD\r\nFN:A\r\nNOTE;X-OPEN=\"quote\r\n", " soft break =\r\n",
               "END:VCARD\r\n", bytes);
}

// A note of raw line breaks, as some writers put it.
QByteArray RawNote(qint64 bytes) {
  return Grown("BEGIN:VCARD\r\nFN:A\r\nNOTE:first line\r\n", "one more line of notes\r\n",
               "END:VCARD\r\n", bytes);
}

// Small cards, one after another.
QByteArray ManyCards(qint64 bytes) {
  return Grown({}, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nTEL:555 1234\r\nEND:VCARD\r\n", {},
               bytes);
}

QByteArray CsvRows(qint64 bytes) {
  return Grown("Name,Phone,E-mail,Notes\r\n",
               "Ann Lee,555 1234,ann@example.org,\"two lines\r\nof notes\"\r\n", {}, bytes);
}

// A Windows-1252 file, looked at as Shift-JIS as well before it is read.
QByteArray Western(qint64 bytes) {
  return Grown("Name,Phone\r\n", "Jos\xE9 Mu\xF1oz,555 1234\r\n", {}, bytes);
}

void Read(benchmark::State& bench, QByteArray (*make)(qint64),
          CardFile (*read)(const QByteArray&)) {
  const QByteArray file = make(bench.range(0));
  for (auto _ : bench) {
    const CardFile cards = read(file);
    if (!cards.error.isEmpty()) std::abort();
    benchmark::DoNotOptimize(cards.cards.size());
  }
  bench.SetBytesProcessed(bench.iterations() * file.size());
  bench.SetComplexityN(file.size());
}

constexpr qint64 kSmallest = qint64(32) << 10;
constexpr qint64 kBiggest = qint64(2) << 20;

BENCHMARK_CAPTURE(Read, vCardSoftBreaks, SoftBreaks, ReadVCards)
    ->RangeMultiplier(4)
    ->Range(kSmallest, kBiggest)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, vCardRawNote, RawNote, ReadVCards)
    ->RangeMultiplier(4)
    ->Range(kSmallest, kBiggest)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, vCardManyCards, ManyCards, ReadVCards)
    ->RangeMultiplier(4)
    ->Range(kSmallest, kBiggest)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, CsvRows, CsvRows, ReadCsv)
    ->RangeMultiplier(4)
    ->Range(kSmallest, kBiggest)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, CsvWindows1252, Western, ReadCsv)
    ->RangeMultiplier(4)
    ->Range(kSmallest, kBiggest)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// vCard 3.0, as an export writes it by default.
QByteArray VCards(const std::vector<Card>& cards) { return WriteVCards(cards); }

BENCHMARK_CAPTURE(Import, vCard, VCards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, CSV, WriteCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, vCard, VCards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, CSV, WriteCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korrimo

BENCHMARK_MAIN();
