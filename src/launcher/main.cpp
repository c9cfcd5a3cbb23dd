// brelm2: opens the address that Korrimo left in brelm.dat with the
// desktop's handler. Quiet by design: failures only show in the exit code.
#include "launcher/launcher.h"
#include "platform/x11/user_folders.h"

int main() {
  const auto target =
      korrimo::ReadTarget(korrimo::HandOffPath(korrimo::UserDataHomePath(), korrimo::LoginName()));
  if (!target) return 1;
  return korrimo::RunHandler(korrimo::HandlerArguments(*target));
}
