#include "startup/startup.h"

#include "startup/instance.h"
#include "startup/probes.h"
#include "store/data_set_lock.h"
#include "store/fatal_error.h"
#include "store/folders.h"
#include "store/recovery.h"
#include "store/settings.h"

#include <QApplication>
#include <QDateTime>
#include <QStyle>

namespace korrimo {
namespace {

void LoadSettingsInto(State& state) {
  const LoadedSettings loaded =
      OrEnd(state.platform, LoadSettings(state.platform, state.folders.PrivateDataFolder));
  state.settings = loaded.settings;
  state.FirstStart = loaded.firstStart;
}

void CheckAdministrator(State& state) {
  state.NotAdministrator = !ProbeAdministrator(state.platform);
  if (state.NotAdministrator) {
    SetDataSet(state.settings, DataSet::Private);
    OrEnd(state.platform, state.SaveSettings());
  }
}

// The saved position and the centred first start both place the frame that
// the window manager draws around the window, as the clock saves it.
void PlaceAndShow(State& state, MainWindow& mainWindow) {
  Platform& platform = state.platform;
  if (state.FirstStart) {
    const Twips twips(platform.TwipsPerPixelX(), platform.TwipsPerPixelY());
    const QSize frame = mainWindow.size().grownBy(platform.FrameMargins(mainWindow.Id()));
    const QSize screen = platform.ScreenSizeTwips();
    mainWindow.PlaceFrame({(screen.width() - twips.ToTwipsX(frame.width())) / 2,
                           (screen.height() - twips.ToTwipsY(frame.height())) / 2});
    state.FirstStart = false;
    mainWindow.ShowNormalState();
  } else {
    mainWindow.PlaceFrame({state.settings.WindowLeft, state.settings.WindowTop});
    mainWindow.Minimise();
  }
  // The icon comes last: once it is in the tray, another copy may already ask
  // this one to come forward, and the window must have its start state by then.
  platform.ShowTrayIcon(kTrayTip);
}

}  // namespace

void SelectDataSet(State& state, MainWindow& mainWindow) {
  const bool common = DataSetOf(state.settings) == DataSet::Common;
  state.DataFolder = DataSetFolder(state.folders, state.settings);
  // What a kill left half done is undone first; a copy at work in the data
  // set meanwhile (an import, which undid it when it began) is left alone.
  if (const auto lock = OrEnd(state.platform, DataSetLock::TryTake(state.DataFolder)))
    OrEnd(state.platform, RecoverDataFolder(state.DataFolder));
  const auto& groups =
      common ? state.settings.CommonColumnGroups : state.settings.PrivateColumnGroups;
  for (int c = 0; c < 3; ++c) state.ColumnGroups[c] = groups[c];
  state.highlight = {};
  mainWindow.LoadColumns();
}

std::unique_ptr<Residency> Main(State& state) {
  Platform& platform = state.platform;
  const QString startCaption = CheckInstance(platform, QDateTime::currentDateTime());
  state.folders = ResolveFolders(platform);
  if (ProbeVersion(platform, state.folders.PrivateDataFolder) > 5) platform.EndProgram();
  LoadSettingsInto(state);
  CheckAdministrator(state);
  state.EntryClipboard = {};

  auto resident = std::make_unique<Residency>(state, startCaption);
  MainWindow* mainWindow = &resident->Window();
  SelectDataSet(state, *mainWindow);
  state.CaptionHeight = int(std::lround(
      mainWindow->style()->pixelMetric(QStyle::PM_TitleBarHeight) * platform.TwipsPerPixelY()));
  mainWindow->ApplyQuickHelpMode();
  mainWindow->ApplySmallFontLayout();
  PlaceAndShow(state, *mainWindow);
  resident->ConfigureHook();
  resident->StartClock();
  return resident;
}

}  // namespace korrimo
