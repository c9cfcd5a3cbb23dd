/*
 * Keeps the one settings record at byte 0 of Dial.ini in the private data folder. LoadSettings
 * reads it, or writes a new record into an empty file. It then corrects bad fields in memory with
 * ApplyRangeRules, and last applies ApplyPositionRule, which may write the record back.
 * PeekSettings reads the same record but never writes, and SaveSettings overwrites the whole
 * record.
 */
#include "store/settings.h"

#include "store/data_file.h"
#include "store/settings_view.h"

#include <QFile>

namespace korrimo {
namespace {

const char kSettingsFile[] = "Dial.ini";

// Both bounds are inclusive. For example, a column group of 120 at c = 1 becomes 1.
void Clamp(std::int16_t& field, int low, int high, std::int16_t otherwise) {
  if (field < low || field > high) field = otherwise;
}

// If the top is within 1000 twips of the screen's bottom, or the left is within 1000 twips of its
// right, both are reset to 0. The reset is saved, and the range-rule corrections made before it
// are saved with it. For example, with a height of 11520, a top of 10800 exceeds 10520 and is
// reset. Negative values are raised to 0 only in memory.
Result<void> ApplyPositionRule(Platform& platform, const QString& folder, SettingsRecord& s) {
  const QSize screen = platform.ScreenSizeTwips();
  if (s.WindowTop > screen.height() - 1000 || s.WindowLeft > screen.width() - 1000) {
    s.WindowTop = 0;
    s.WindowLeft = 0;
    if (const Result<void> saved = SaveSettings(folder, s); !saved) return saved;
  }
  s.WindowTop = std::max(s.WindowTop, 0);
  s.WindowLeft = std::max(s.WindowLeft, 0);
  return {};
}

// The record in Dial.ini, which a new file is given first.
Result<LoadedSettings> ReadOrCreate(const QString& path) {
  LoadedSettings loaded;
  Result<DataFile> file = OpenData(path);
  if (!file) return file.error();
  const Result<qint64> size = file->Size();
  if (!size) return size.error();
  // An empty file means a first start. The default record is written and returned without decoding
  // anything.
  if (*size == 0) {
    loaded.firstStart = true;
    if (const Result<void> written = file->WriteAt(0, Encode(loaded.settings)); !written)
      return written.error();
    return loaded;
  }
  const Result<QByteArray> bytes = file->ReadAt(0, SettingsRecord::kBytes);
  if (!bytes) return bytes.error();
  loaded.settings = DecodeSettings(*bytes);
  return loaded;
}

}  // namespace

// Each column group defaults to its own index (0, 1 or 2), and ModemPort defaults to 0.
void ApplyRangeRules(SettingsRecord& s) {
  for (int c = 0; c < 3; ++c) {
    Clamp(s.CommonColumnGroups[c], 0, 99, std::int16_t(c));
    Clamp(s.PrivateColumnGroups[c], 0, 99, std::int16_t(c));
  }
  Clamp(s.ModemPort, 0, 7, 0);
  // A coded field is stored again as what it reads as.
  SetHotKey(s, HotKeyOf(s));
  // Coded fields are normalised this way. A HotKeyChoice of 40 reads as None and is stored as 1,
  // and a DataLocation of 5 reads as Common and is stored as 1.
  SetDataSet(s, DataSetOf(s));
  for (Switch which : kSwitches) SetSwitch(s, which, IsOn(s, which));
}

Result<LoadedSettings> LoadSettings(Platform& platform, const QString& privateDataFolder) {
  Result<LoadedSettings> loaded = ReadOrCreate(privateDataFolder + kSettingsFile);
  if (!loaded) return loaded;
  ApplyRangeRules(loaded->settings);
  if (const Result<void> placed = ApplyPositionRule(platform, privateDataFolder, loaded->settings);
      !placed)
    return placed.error();
  return loaded;
}

// If the file cannot be opened or is empty, the default record is kept. The position rule is
// skipped, because it might save.
SettingsRecord PeekSettings(const QString& privateDataFolder) {
  QFile file(privateDataFolder + kSettingsFile);
  SettingsRecord settings;
  if (file.open(QIODevice::ReadOnly) && file.size() > 0)
    settings = DecodeSettings(file.read(SettingsRecord::kBytes));
  ApplyRangeRules(settings);
  return settings;
}

Result<void> SaveSettings(const QString& privateDataFolder, const SettingsRecord& settings) {
  Result<DataFile> file = OpenData(privateDataFolder + kSettingsFile);
  if (!file) return file.error();
  return file->WriteAt(0, Encode(settings));
}

QString DataSetFolder(const Folders& folders, const SettingsRecord& settings) {
  return DataSetOf(settings) == DataSet::Common ? folders.CommonDataFolder
                                                : folders.PrivateDataFolder;
}

}  // namespace korrimo
