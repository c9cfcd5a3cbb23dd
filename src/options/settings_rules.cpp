/*
 * Turns clicks in the Options into stored settings: each choice is written into the settings
 * record and saved before anything reacts, and only the quick-help, activation-key and
 * data-location fields then run their link from OptionsLinks.
 */
#include "options/settings_rules.h"

#include "store/fatal_error.h"

namespace korrimo {

void Choose(State& state, const OptionsLinks& links, SettingField field, int value) {
  // The value is narrowed to the record's 16-bit field.
  state.settings.*field = std::int16_t(value);
  OrEnd(state.platform, state.SaveSettings());
  const std::function<void()>* follow = nullptr;
  if (field == &SettingsRecord::QuickHelpMode) follow = &links.quickHelpChanged;
  if (field == &SettingsRecord::HotKeyChoice) follow = &links.hotKeyChanged;
  if (field == &SettingsRecord::DataLocation) follow = &links.dataSetChanged;
  // Other fields run no link, and a link left empty is skipped rather than called.
  if (follow && *follow) (*follow)();
}

void Choose(State& state, Switch which, bool on) {
  SetSwitch(state.settings, which, on);
  OrEnd(state.platform, state.SaveSettings());
}

QString PrivateDataCaption(const QString& userName) { return userName + "'s Private Data"; }

// Device names may come from the environment: escaped, so a tooltip shows
// them as they are.
QString ComToolTip(Platform& platform, int comNumber) {
  const QString device = platform.SerialDeviceName(comNumber);
  return "<qt>" + (device.isEmpty() ? QStringLiteral("no device") : device.toHtmlEscaped()) +
         "</qt>";
}

}  // namespace korrimo
