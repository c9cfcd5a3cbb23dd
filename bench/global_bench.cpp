// A global number change over 100 full group files, every number of every
// slot a match, beside a plain copy of the same bytes.
#include "group_folder.h"

#include "groups/global_change.h"
#include "support/fake_platform.h"

namespace korrimo {
namespace {

void GlobalNumberChange(benchmark::State& bench) {
  const bench::GroupFolder folder;
  test::FakePlatform platform;
  // Back and forth, so that every pass changes every number.
  const QString numbers[] = {bench::kNumber, "(555) 01-01"};
  int from = 0;
  for (auto _ : bench) {
    const int count =
        ChangeNumbers(platform, folder.path(), numbers[from], numbers[1 - from]).value_or(-1);
    if (count != kGroupCount * kSlotCount * (kExtraCount + 1)) {
      bench.SkipWithError("not every number changed");
    }
    from = 1 - from;
  }
  bench.SetBytesProcessed(bench.iterations() * bench::kAllGroupBytes);
}
BENCHMARK(GlobalNumberChange)->Unit(benchmark::kMillisecond);
BENCHMARK(bench::PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korrimo

BENCHMARK_MAIN();
