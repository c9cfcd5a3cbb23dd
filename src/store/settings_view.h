#pragma once

#include "store/records.h"

namespace korrimo {

// The typed view of the settings record's coded fields: the one place that
// knows the numbers Dial.ini holds for them. A stored number outside its
// range reads as what the range rules make of it when the file is loaded: no
// activation key, the common data set, a switch that is off. Writing a value
// changes only its own field, so the rest of the record stays byte for byte.

// The activation key (HotKeyChoice: 1 none, 2..12 F2..F12).
enum class HotKey { None, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };
// The data set the program works in (DataLocation: 0 private, 1 common).
enum class DataSet { Private, Common };
// The fields that are on (1) or off (0).
enum class Switch {
  QuickHelpOff,  // QuickHelpMode
  AutoMinimize,
  LargeNotesFont,
  EdgeTop,
  EdgeBottom,
  EdgeLeft,
  EdgeRight,
};
inline constexpr Switch kSwitches[] = {
    Switch::QuickHelpOff, Switch::AutoMinimize, Switch::LargeNotesFont, Switch::EdgeTop,
    Switch::EdgeBottom,   Switch::EdgeLeft,     Switch::EdgeRight};

HotKey HotKeyOf(const SettingsRecord& settings);
void SetHotKey(SettingsRecord& settings, HotKey key);
// The number n of F<n> for F2..F12.
int FunctionNumber(HotKey key);

DataSet DataSetOf(const SettingsRecord& settings);
void SetDataSet(SettingsRecord& settings, DataSet set);

bool IsOn(const SettingsRecord& settings, Switch which);
void SetSwitch(SettingsRecord& settings, Switch which, bool on);

}  // namespace korrimo
