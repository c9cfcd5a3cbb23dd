#include "store/settings.h"

#include "store/data_file.h"
#include "store/settings_view.h"

#include <QFile>

namespace korrimo {
namespace {

const char kSettingsFile[] = "Dial.ini";

void Clamp(std::int16_t& field, int low, int high, std::int16_t otherwise) {
  if (field < low || field > high) field = otherwise;
}

void ApplyPositionRule(Platform& platform, const QString& folder, SettingsRecord& s) {
  const QSize screen = platform.ScreenSizeTwips();
  if (s.WindowTop > screen.height() - 1000 || s.WindowLeft > screen.width() - 1000) {
    s.WindowTop = 0;
    s.WindowLeft = 0;
    SaveSettings(platform, folder, s);
  }
  s.WindowTop = std::max(s.WindowTop, 0);
  s.WindowLeft = std::max(s.WindowLeft, 0);
}

}  // namespace

void ApplyRangeRules(SettingsRecord& s) {
  for (int c = 0; c < 3; ++c) {
    Clamp(s.CommonColumnGroups[c], 0, 99, std::int16_t(c));
    Clamp(s.PrivateColumnGroups[c], 0, 99, std::int16_t(c));
  }
  Clamp(s.ModemPort, 0, 7, 0);
  // A coded field is stored again as what it reads as.
  SetHotKey(s, HotKeyOf(s));
  SetDataSet(s, DataSetOf(s));
  for (Switch which : kSwitches) SetSwitch(s, which, IsOn(s, which));
}

LoadedSettings LoadSettings(Platform& platform, const QString& privateDataFolder) {
  LoadedSettings loaded;
  {
    DataFile file = OpenData(platform, privateDataFolder + kSettingsFile);
    if (file.Size() == 0) {
      loaded.firstStart = true;
      file.WriteAt(0, Encode(loaded.settings));
    } else {
      loaded.settings = DecodeSettings(file.ReadAt(0, SettingsRecord::kBytes));
    }
  }
  ApplyRangeRules(loaded.settings);
  ApplyPositionRule(platform, privateDataFolder, loaded.settings);
  return loaded;
}

SettingsRecord PeekSettings(const QString& privateDataFolder) {
  QFile file(privateDataFolder + kSettingsFile);
  SettingsRecord settings;
  if (file.open(QIODevice::ReadOnly) && file.size() > 0)
    settings = DecodeSettings(file.read(SettingsRecord::kBytes));
  ApplyRangeRules(settings);
  return settings;
}

void SaveSettings(Platform& platform, const QString& privateDataFolder,
                  const SettingsRecord& settings) {
  OpenData(platform, privateDataFolder + kSettingsFile).WriteAt(0, Encode(settings));
}

QString DataSetFolder(const Folders& folders, const SettingsRecord& settings) {
  return DataSetOf(settings) == DataSet::Common ? folders.CommonDataFolder
                                                : folders.PrivateDataFolder;
}

}  // namespace korrimo
