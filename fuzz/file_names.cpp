// File names from the environment and the disk: every byte string comes back
// from its decoded form as it was.
#include "platform/file_names.h"
#include "fuzz_support.h"

using namespace korrimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  fuzz::Check(EncodeName(DecodeName(bytes)) == bytes, "a name keeps every byte");
  return 0;
}
