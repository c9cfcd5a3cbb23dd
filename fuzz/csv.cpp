// The CSV reader on any bytes: it never fails, and the cards it reads,
// written out and read again, are as many with the same names.
#include "interchange/csv.h"
#include "fuzz_support.h"

using namespace korrimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CardFile file = ReadCsv(fuzz::Bytes(data, size));
  if (!file.error.isEmpty()) return 0;
  const CardFile again = ReadCsv(WriteCsv(file.cards));
  fuzz::Check(again.error.isEmpty(), "written CSV is read");
  fuzz::Check(again.cards.size() == file.cards.size(), "written cards read back as many");
  for (std::size_t i = 0; i < file.cards.size(); ++i)
    fuzz::Check(again.cards[i].name == file.cards[i].name, "names survive");
  return 0;
}
