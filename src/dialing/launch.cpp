#include "dialing/launch.h"

#include "store/data_file.h"
#include "store/fatal_error.h"
#include "store/text_field.h"

namespace korrimo {
namespace {

// The target as the whole of brelm.dat: an older, longer target must leave no
// tail behind.
Result<void> WriteHandOff(const QString& path, const QString& target) {
  Result<DataFile> file = OpenData(path);
  if (!file) return file.error();
  if (const Result<void> cut = file->Truncate(0); !cut) return cut;
  return file->WriteAt(0, ToCodePage(target));
}

// Writes and closes brelm.dat, then starts the launcher without waiting.
void HandOff(State& state, const QString& target) {
  OrEnd(state.platform, WriteHandOff(HandOffFile(state.folders.PrivateDataFolder), target));
  // A missing launcher is not reported.
  state.platform.StartDetached(ShortName(state.folders.ProgramFolder + kLauncherProgram));
}

}  // namespace

void MailIt(State& state, const QString& address) {
  const bool hasScheme = address.startsWith("mailto:", Qt::CaseInsensitive);
  HandOff(state, hasScheme ? address : "mailto:" + address);
}

void BrowseIt(State& state, const QString& address) { HandOff(state, address); }

QString ShortName(const QString& path) { return path; }

}  // namespace korrimo
