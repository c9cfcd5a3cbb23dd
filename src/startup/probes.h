#pragma once

#include "platform/platform.h"

#include <QString>

namespace korrimo {

// The version probe's round trip through "Ver.inf" in the private folder:
// returns the major version the system reports. The file is gone afterwards.
int ProbeVersion(Platform& platform, const QString& privateDataFolder);

// True when this user may write the system folder (then the common data set
// is offered). A probe file that was there before is left in place.
bool ProbeAdministrator(const QString& windowsFolder);

}  // namespace korrimo
