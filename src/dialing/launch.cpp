#include "dialing/launch.h"

#include "store/data_file.h"
#include "store/text_field.h"

namespace korrimo {
namespace {

// Writes the target as the whole of brelm.dat (an older, longer target must
// leave no tail behind), closes it, then starts the launcher without waiting.
void HandOff(State& state, const QString& target) {
  {
    DataFile file = OpenData(state.platform, HandOffFile(state.folders.PrivateDataFolder));
    file.Truncate(0);
    file.WriteAt(0, ToCodePage(target));
  }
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
