// The journal reader on any bytes: it takes only whole lines about the
// program's own files, never a path, and what it takes writes back to the
// same steps.
#include "store/journal.h"
#include "fuzz_support.h"

using namespace korrimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::Bytes(data, size);
  const std::vector<JournalStep> steps = ParseJournal(bytes);
  QByteArray again;
  qint64 at = 0;
  for (const JournalStep& step : steps) {
    fuzz::Check(step.at == at, "steps follow each other from the start");
    at = bytes.indexOf('\n', step.at) + 1;
    fuzz::Check(at > 0, "a step is a whole line");
    fuzz::Check(!step.name.contains('/') && !step.newName.contains('/'), "no paths");
    again += JournalLine(step);
  }
  const std::vector<JournalStep> reread = ParseJournal(again);
  fuzz::Check(reread.size() == steps.size(), "the steps write back whole");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    fuzz::Check(reread[i].kind == steps[i].kind && reread[i].name == steps[i].name &&
                    reread[i].newName == steps[i].newName && reread[i].offset == steps[i].offset &&
                    reread[i].oldSize == steps[i].oldSize &&
                    reread[i].oldBytes == steps[i].oldBytes,
                "the steps write back the same");
  }
  return 0;
}
