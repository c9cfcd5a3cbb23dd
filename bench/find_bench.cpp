// A find pass over 100 full group files that finds nothing, beside reading
// the same files once (the I/O floor).
#include "mainwindow/find_rules.h"
#include "store/group_files.h"
#include "support/fake_platform.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace korrimo {
namespace {

// Every slot of every group holds a contact whose name the search misses.
QString FullGroups(const QTemporaryDir& dir) {
  const QString folder = dir.path() + '/';
  ContactRecord contact;
  contact.MainEntry = {kWhite, "Somebody Else", "555 0100", "some@example.org"};
  contact.ExtraNames.fill("Johann in an entry");  // entries are not searched
  const QByteArray group = Encode(contact).repeated(kSlotCount);
  for (int g = 0; g < kGroupCount; ++g) {
    QFile f(GroupFilePath(folder, g));
    if (!f.open(QIODevice::WriteOnly) || f.write(group) != group.size()) std::abort();
  }
  return folder;
}

void FindPassWithoutHit(benchmark::State& bench) {
  QTemporaryDir dir;
  test::FakePlatform platform;
  State state(platform);
  state.DataFolder = FullGroups(dir);
  for (auto _ : bench) {
    OpenFind(state);
    if (FindNext(state, "johann").kind != FindResult::Kind::Complete) std::abort();
  }
}
BENCHMARK(FindPassWithoutHit)->Unit(benchmark::kMillisecond);

void ReadEveryFileOnce(benchmark::State& bench) {
  QTemporaryDir dir;
  const QString folder = FullGroups(dir);
  for (auto _ : bench) {
    for (int g = 0; g < kGroupCount; ++g) {
      QFile f(GroupFilePath(folder, g));
      if (!f.open(QIODevice::ReadOnly)) std::abort();
      benchmark::DoNotOptimize(f.readAll());
    }
  }
}
BENCHMARK(ReadEveryFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korrimo

BENCHMARK_MAIN();
