/*
 * Translates the settings record's coded int16 fields to typed values and back. HotKeyChoice is
 * offset by kNoKey, DataLocation counts only zero as private, and each switch is reached through a
 * member pointer picked by its Switch value.
 */
#include "store/settings_view.h"

#include <cstdint>
#include <iterator>

namespace korrimo {
namespace {

constexpr std::int16_t kNoKey = 1;
constexpr std::int16_t kLastKey = 12;
constexpr std::int16_t kCommon = 1;

// The field of each switch, in the order of Switch.
constexpr std::int16_t SettingsRecord::*kSwitchFields[] = {
    &SettingsRecord::QuickHelpMode, &SettingsRecord::AutoMinimize, &SettingsRecord::LargeNotesFont,
    &SettingsRecord::EdgeTop,       &SettingsRecord::EdgeBottom,   &SettingsRecord::EdgeLeft,
    &SettingsRecord::EdgeRight};
// Keeps the table as long as kSwitches, so indexing by any Switch stays inside it.
static_assert(std::size(kSwitchFields) == std::size(kSwitches));

}  // namespace

HotKey HotKeyOf(const SettingsRecord& settings) {
  const std::int16_t code = settings.HotKeyChoice;
  // For example, code 5 gives HotKey(4), which is F5, while code 1 or 13 gives None.
  return code > kNoKey && code <= kLastKey ? HotKey(code - kNoKey) : HotKey::None;
}

void SetHotKey(SettingsRecord& settings, HotKey key) {
  settings.HotKeyChoice = std::int16_t(kNoKey + int(key));
}

int FunctionNumber(HotKey key) { return kNoKey + int(key); }

DataSet DataSetOf(const SettingsRecord& settings) {
  return settings.DataLocation == 0 ? DataSet::Private : DataSet::Common;
}

void SetDataSet(SettingsRecord& settings, DataSet set) {
  settings.DataLocation = set == DataSet::Common ? kCommon : 0;
}

bool IsOn(const SettingsRecord& settings, Switch which) {
  // Only exactly 1 counts as on, so a stored 2 reads as off.
  return settings.*kSwitchFields[int(which)] == 1;
}

void SetSwitch(SettingsRecord& settings, Switch which, bool on) {
  settings.*kSwitchFields[int(which)] = on ? 1 : 0;
}

}  // namespace korrimo
