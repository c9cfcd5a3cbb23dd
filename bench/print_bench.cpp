// Laying out notes for printing, on the fake printer (the layout alone) and
// on the real one drawing its PDF (without handing it over): 2 MB of notes
// should take about ten times as long as 200 KB, not a hundred.
#include "contacteditor/print_notes.h"
#include "platform/print/cups_printer.h"
#include "support/fake_printer.h"

#include <QGuiApplication>
#include <QPageSize>

#include <benchmark/benchmark.h>

namespace korrimo {
namespace {

// Paragraphs of words of different lengths, a few hundred characters each,
// up to `kilobytes`.
QString Notes(int kilobytes) {
  static const QStringList kWords = {"Call",    "Ann",    "about", "the",  "Zürich",
                                     "office",  "before", "ten;",  "her",  "number",
                                     "changed", "twice",  "in",    "2023."};
  QString notes;
  for (int n = 0; notes.size() < kilobytes * 1024; ++n) {
    notes += kWords[n % kWords.size()] + (n % 47 == 46 ? "\n" : " ");
  }
  return notes;
}

void FakePrinterLayout(benchmark::State& bench) {
  const QString notes = Notes(int(bench.range(0)));
  for (auto _ : bench) {
    test::PrintRecord record;
    test::FakePrinter printer({}, record);
    PrintNotes(printer, notes, PageOrientation::Portrait);
    benchmark::DoNotOptimize(record.lines.data());
  }
  bench.SetComplexityN(bench.range(0));
}
BENCHMARK(FakePrinterLayout)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// Notes of nothing but line breaks: one printed line, however many.
void OnlyLineBreaks(benchmark::State& bench) {
  const QString notes(int(bench.range(0)) * 1024, u'\n');
  for (auto _ : bench) {
    test::PrintRecord record;
    test::FakePrinter printer({}, record);
    PrintNotes(printer, notes, PageOrientation::Portrait);
  }
  bench.SetComplexityN(bench.range(0));
}
BENCHMARK(OnlyLineBreaks)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// The real printer, but the document stays here.
class Unsent : public CupsPrinter {
 public:
  using CupsPrinter::CupsPrinter;
  std::optional<PrintTrouble> EndDocument() override { return std::nullopt; }
};

void PdfLayout(benchmark::State& bench) {
  const QString notes = Notes(int(bench.range(0)));
  const PrintQueue queue{
      "bench", "ipp://localhost/printers/bench",
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 36, 18, 36))};
  for (auto _ : bench) {
    Unsent printer(queue);
    PrintNotes(printer, notes, PageOrientation::Portrait);
  }
  bench.SetComplexityN(bench.range(0));
}
BENCHMARK(PdfLayout)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace korrimo

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the PDF
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
