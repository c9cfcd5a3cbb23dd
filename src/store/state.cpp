/*
 * Saves the program state's settings record into its private data folder.
 */
#include "store/state.h"

#include "store/settings.h"

namespace korrimo {

Result<void> State::SaveSettings() {
  return korrimo::SaveSettings(folders.PrivateDataFolder, settings);
}

}  // namespace korrimo
