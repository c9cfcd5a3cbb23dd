// The notes reader on any bytes: every byte is read as one character of the
// code page, and only CR LF pairs become line ends.
#include "store/notes.h"
#include "fuzz_support.h"
#include "store/text_field.h"

using namespace korrimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  const QString path = fuzz::FileWith("Group0.1", bytes);
  const QString text = NotesText(**ReadNotesBytes(path, qint64(size)));
  QByteArray lines = bytes;
  lines.replace("\r\n", "\n");
  fuzz::Check(ToCodePage(text) == lines, "notes read back as their bytes");
  fuzz::Check(*ReadNotesStart(path, qint64(size)) == text, "both readers agree");
  return 0;
}
