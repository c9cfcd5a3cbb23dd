#pragma once

#include "platform/platform.h"

#include <QString>

namespace korrimo {

// The version probe's round trip through "Ver.inf" in the private folder:
// returns the major version the system reports. The file is gone afterwards;
// when it cannot be made or written (a full disk, something in its place),
// the system's answer is taken without it.
int ProbeVersion(Platform& platform, const QString& privateDataFolder);

}  // namespace korrimo
