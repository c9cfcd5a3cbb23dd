// The CSV reader on any bytes: it never fails, and the contacts an import
// would keep of what it reads, exported and read again, are as many with the
// same names (blanks at their ends aside, as the data files pad with them).
#include "interchange/csv.h"
#include "fuzz_support.h"
#include "interchange/fit.h"

using namespace korrimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CardFile file = ReadCsv(fuzz::Bytes(data, size));
  fuzz::Check(file.error.isEmpty() || file.cards.empty(), "an error leaves no cards");
  std::vector<Card> kept;
  for (const Card& card : file.cards) {
    const FittedContact fitted = FitCard(card);
    kept.push_back(CardOf(fitted.record, fitted.notes, card.category));
  }
  const CardFile again = ReadCsv(WriteCsv(kept));
  fuzz::Check(again.error.isEmpty(), "written CSV is read");
  fuzz::Check(again.cards.size() == kept.size(), "written cards read back as many");
  for (std::size_t i = 0; i < kept.size(); ++i)
    fuzz::Check(again.cards[i].name.trimmed() == kept[i].name.trimmed(), "names survive");
  return 0;
}
