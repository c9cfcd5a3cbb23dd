#pragma once

#include "options/options_links.h"
#include "store/state.h"

#include <QString>

#include <cstdint>

namespace korrimo {

// One setting of the Options: a field of the settings record.
using SettingField = std::int16_t SettingsRecord::*;

// A click in the Options: stores `value`, saves the settings at once and
// lets what the setting governs follow it.
void Choose(State& state, const OptionsLinks& links, SettingField field, int value);
// A click on a switch of the Options (an edge): stores it and saves at once.
void Choose(State& state, Switch which, bool on);

// The private data set's button: the user's own name before "'s Private Data".
QString PrivateDataCaption(const QString& userName);

// What a modem button's COM number stands for on this computer.
QString ComToolTip(Platform& platform, int comNumber);

}  // namespace korrimo
