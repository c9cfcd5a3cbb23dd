#pragma once

#include "store/group_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace korrimo::bench {

inline constexpr qint64 kAllGroupBytes = qint64(kGroupCount) * kSlotCount * ContactRecord::kBytes;

// The contact in every slot: its own number and those of its entries.
inline constexpr char kNumber[] = "555 0100";

inline ContactRecord Contact() {
  ContactRecord r;
  r.MainEntry = {0x00C0C0FF, "Somebody", kNumber, "some@example.org"};
  r.ExtraNames.fill("Extra name");
  r.ExtraNumbers.fill(kNumber);
  return r;
}

// 100 full group files with Contact() in every slot.
class GroupFolder {
 public:
  GroupFolder() {
    const QByteArray file = Encode(Contact()).repeated(kSlotCount);
    for (int g = 0; g < kGroupCount; ++g) {
      QFile f(GroupFilePath(path(), g));
      if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) std::abort();
    }
  }
  QString path() const { return dir_.path() + '/'; }

 private:
  QTemporaryDir dir_;
};

// The I/O floor of any pass that rewrites all groups: every group file read
// and its bytes written to a file of another folder.
inline void PlainCopy(benchmark::State& bench) {
  const GroupFolder folder;
  QTemporaryDir target;
  for (auto _ : bench) {
    for (int g = 0; g < kGroupCount; ++g) {
      QFile in(GroupFilePath(folder.path(), g));
      QFile out(GroupFilePath(target.path() + '/', g));
      if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) std::abort();
      out.write(in.readAll());
    }
  }
  bench.SetBytesProcessed(bench.iterations() * kAllGroupBytes);
}

}  // namespace korrimo::bench
