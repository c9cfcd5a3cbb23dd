#include "startup/startup.h"

#include "startup/instance.h"
#include "startup/probes.h"
#include "store/settings.h"

#include <QApplication>
#include <QDateTime>
#include <QStyle>

namespace korrimo {
namespace {

void LoadSettingsInto(State& state) {
  const LoadedSettings loaded = LoadSettings(state.platform, state.folders.PrivateDataFolder);
  state.settings = loaded.settings;
  state.FirstStart = loaded.firstStart;
}

void CheckAdministrator(State& state) {
  state.NotAdministrator = !ProbeAdministrator(state.folders.WindowsFolder);
  if (state.NotAdministrator) {
    state.settings.DataLocation = 0;
    state.SaveSettings();
  }
}

void PlaceAndShow(State& state, Edit& edit) {
  Platform& platform = state.platform;
  const Twips twips(platform.TwipsPerPixelX(), platform.TwipsPerPixelY());
  edit.move(twips.X(state.settings.WindowLeft), twips.Y(state.settings.WindowTop));
  if (state.FirstStart) {
    const QSize screen = platform.ScreenSizeTwips();
    const int width = twips.ToTwipsX(edit.width());
    const int height = twips.ToTwipsY(edit.height()) + state.CaptionHeight;
    edit.move(twips.X((screen.width() - width) / 2), twips.Y((screen.height() - height) / 2));
    state.FirstStart = false;
    edit.ShowNormalState();
  } else {
    edit.Minimise();
  }
  // The icon comes last: once it is in the tray, another copy may already ask
  // this one to come forward, and the window must have its start state by then.
  platform.ShowTrayIcon("Dialer");
}

}  // namespace

void SelectDataSet(State& state, Edit& edit) {
  const bool common = state.settings.DataLocation == 1;
  state.DataFolder = common ? state.folders.CommonDataFolder : state.folders.PrivateDataFolder;
  const auto& groups =
      common ? state.settings.CommonColumnGroups : state.settings.PrivateColumnGroups;
  for (int c = 0; c < 3; ++c) state.ColumnGroups[c] = groups[c];
  state.highlight = {};
  edit.LoadColumns();
}

std::unique_ptr<Edit> Main(State& state) {
  Platform& platform = state.platform;
  const QString startCaption = CheckInstance(platform, QDateTime::currentDateTime());
  state.folders = ResolveFolders(platform);
  if (ProbeVersion(platform, state.folders.PrivateDataFolder) > 5) platform.EndProgram();
  LoadSettingsInto(state);
  CheckAdministrator(state);
  state.EntryClipboard = {};

  auto edit = std::make_unique<Edit>(state, startCaption);
  SelectDataSet(state, *edit);
  state.CaptionHeight = int(std::lround(edit->style()->pixelMetric(QStyle::PM_TitleBarHeight) *
                                        platform.TwipsPerPixelY()));
  edit->ApplyQuickHelpMode();
  edit->ApplySmallFontLayout();
  PlaceAndShow(state, *edit);
  edit->ConfigureHook();
  edit->StartClock();
  return edit;
}

}  // namespace korrimo
