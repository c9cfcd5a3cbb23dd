// The work of a global change (every record of 100 full group files read and
// written back, one record at a time) beside a plain copy of the same bytes.
#include "store/group_files.h"
#include "support/fake_platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace korrimo {
namespace {

constexpr int kGroups = 100;

// 100 full group files with a contact in every slot.
class Folder {
 public:
  Folder() {
    ContactRecord r;
    r.MainEntry = {0x00C0C0FF, "Somebody", "555 0100", "some@example.org"};
    r.ExtraNames.fill("Extra name");
    const QByteArray file = Encode(r).repeated(kSlotCount);
    for (int g = 0; g < kGroups; ++g) {
      QFile f(GroupFilePath(path(), g));
      if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) std::abort();
    }
  }
  QString path() const { return dir_.path() + '/'; }

 private:
  QTemporaryDir dir_;
};

void RewriteEveryRecord(benchmark::State& bench) {
  Folder folder;
  test::FakePlatform platform;
  for (auto _ : bench) {
    for (int g = 0; g < kGroups; ++g) {
      for (int s = 0; s < kSlotCount; ++s) {
        ContactRecord r = ReadContact(platform, folder.path(), g, s);
        WriteContact(platform, folder.path(), g, s, r);
      }
    }
  }
  bench.SetBytesProcessed(bench.iterations() * kGroups * kSlotCount * ContactRecord::kBytes);
}
BENCHMARK(RewriteEveryRecord)->Unit(benchmark::kMillisecond);

void PlainCopy(benchmark::State& bench) {
  Folder folder;
  QTemporaryDir target;
  for (auto _ : bench) {
    for (int g = 0; g < kGroups; ++g) {
      QFile in(GroupFilePath(folder.path(), g));
      QFile out(GroupFilePath(target.path() + '/', g));
      if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) std::abort();
      out.write(in.readAll());
    }
  }
  bench.SetBytesProcessed(bench.iterations() * kGroups * kSlotCount * ContactRecord::kBytes);
}
BENCHMARK(PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korrimo

BENCHMARK_MAIN();
