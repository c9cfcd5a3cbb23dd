// brelm2: opens the address that Korrimo left in brelm.dat with the
// desktop's handler. Quiet by design: failures only show in the exit code.
#include "launcher/launcher.h"

int main() {
  const auto target = korrimo::ReadTarget(korrimo::HandOffPath());
  if (!target) return 1;
  return korrimo::RunHandler(korrimo::HandlerArguments(*target));
}
