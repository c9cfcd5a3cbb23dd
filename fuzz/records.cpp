// The four record decoders: decoding then encoding gives the same bytes (a
// short input comes back completed with the blank record's bytes; a long one
// cut to the record's size). The first byte picks the decoder.
#include "store/records.h"
#include "fuzz_support.h"

using namespace korrimo;

namespace {

template <typename Decode>
void RoundTrip(const QByteArray& in, const QByteArray& blank, Decode decode) {
  const QByteArray expected = in.left(blank.size()) + blank.mid(in.size());
  fuzz::Check(Encode(decode(in)) == expected, "decode then encode gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const QByteArray in = fuzz::Bytes(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      RoundTrip(in, Encode(ContactEntry{}), DecodeContactEntry);
      break;
    case 1:
      RoundTrip(in, Encode(BlankContactRecord()), DecodeContactRecord);
      break;
    case 2:
      RoundTrip(in, Encode(BlankGroupStyleRecord()), DecodeGroupStyle);
      break;
    default:
      RoundTrip(in, Encode(SettingsRecord{}), DecodeSettings);
      break;
  }
  return 0;
}
