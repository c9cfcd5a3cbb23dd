#pragma once

#include "platform/platform.h"
#include "store/folders.h"
#include "store/records.h"
#include "store/result.h"

#include <QString>

namespace korrimo {

struct LoadedSettings {
  SettingsRecord settings;
  bool firstStart = false;  // Dial.ini had to be created
};

// Reads Dial.ini from the private data folder (creating it with the values of
// a new file when empty), applies the range rules in memory and the position
// rule against the platform's screen size.
Result<LoadedSettings> LoadSettings(Platform& platform, const QString& privateDataFolder);

// The stored settings with the range rules applied, read without creating,
// writing or correcting anything: a missing or empty Dial.ini gives a new
// file's values. For the commands that run without a window.
SettingsRecord PeekSettings(const QString& privateDataFolder);

// Writes the whole record to Dial.ini at byte 0.
Result<void> SaveSettings(const QString& privateDataFolder, const SettingsRecord& settings);

// The folder of the data set the settings choose.
QString DataSetFolder(const Folders& folders, const SettingsRecord& settings);

// The range rules alone: every i16 outside its valid range gets its default.
void ApplyRangeRules(SettingsRecord& settings);

}  // namespace korrimo
