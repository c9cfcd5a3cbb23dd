#include "store/state.h"

#include "store/settings.h"

namespace korrimo {

void State::SaveSettings() { korrimo::SaveSettings(platform, folders.PrivateDataFolder, settings); }

}  // namespace korrimo
