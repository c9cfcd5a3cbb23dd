// The vCard reader on any bytes: it never fails, what it reads fits a
// record, and written out and read again it gives as many cards.
#include "interchange/vcard.h"
#include "fuzz_support.h"
#include "interchange/fit.h"
#include "store/text_field.h"

using namespace korrimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const CardFile file = ReadVCards(fuzz::Bytes(data, size));
  fuzz::Check(file.cards.empty() != file.error.isEmpty(), "either cards or an error");
  for (const Card& card : file.cards) {
    const FittedContact fitted = FitCard(card);
    fuzz::Check(ToCodePage(fitted.record.MainEntry.Name).size() <= kNameChars, "name fits");
    fuzz::Check(ToCodePage(fitted.record.MainEntry.Number).size() <= kNumberChars, "number fits");
    fuzz::Check(!fitted.record.MainEntry.Name.isEmpty(), "every contact has a name");
  }
  fuzz::Check(ReadVCards(WriteVCards(file.cards)).cards.size() == file.cards.size(),
              "written cards read back as many");
  return 0;
}
