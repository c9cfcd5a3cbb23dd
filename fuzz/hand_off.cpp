// The launcher's reading of brelm.dat: a target it accepts is the file's
// bytes, one argument for the handler that it cannot take for an option.
#include "fuzz_support.h"
#include "launcher/launcher.h"
#include "store/text_field.h"

using namespace korrimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  const std::optional<QString> target = ReadTarget(fuzz::FileWith("brelm.dat", bytes));
  fuzz::Check(target == TargetFromBytes(bytes), "the file reads as its bytes");
  if (!target) return 0;
  fuzz::Check(ToCodePage(*target) == bytes, "the target is the file's text");
  const QList<QByteArray> arguments = HandlerArguments(*target);
  fuzz::Check(arguments.size() == 2 && arguments[0] == "xdg-open", "one argument for xdg-open");
  fuzz::Check(
      !arguments[1].isEmpty() && !arguments[1].startsWith('-') && !arguments[1].contains('\0'),
      "the argument is no option and has no NUL");
  return 0;
}
