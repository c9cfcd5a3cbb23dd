// Import and export of 3,000 contacts (100 full groups), each with a number,
// an e-mail address, two lines of notes and three further entries. Compare
// with store_bench's RewriteEveryRecord, the same number of records read and
// written one at a time.
#include "interchange/csv.h"
#include "interchange/transfer.h"
#include "interchange/vcard.h"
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

BENCHMARK_CAPTURE(Import, vCard, WriteVCards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Import, CSV, WriteCsv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, vCard, WriteVCards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, CSV, WriteCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korrimo

BENCHMARK_MAIN();
