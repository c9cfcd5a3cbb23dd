// The work of a global change done record by record (every record of 100
// full group files read and written back, one at a time) beside a plain copy
// of the same bytes.
#include "group_folder.h"

namespace korrimo {
namespace {

void RewriteEveryRecord(benchmark::State& bench) {
  const bench::GroupFolder folder;
  for (auto _ : bench) {
    for (int g = 0; g < kGroupCount; ++g) {
      for (int s = 0; s < kSlotCount; ++s) {
        const ContactRecord r = *ReadContact(folder.path(), g, s);
        if (!WriteContact(folder.path(), g, s, r)) bench.SkipWithError("a group file failed");
      }
    }
  }
  bench.SetBytesProcessed(bench.iterations() * bench::kAllGroupBytes);
}
BENCHMARK(RewriteEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korrimo

BENCHMARK_MAIN();
