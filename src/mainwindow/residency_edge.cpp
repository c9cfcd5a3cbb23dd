// The screen-edge button: watched while an edge is chosen and the program is
// not in front.
#include "mainwindow/edge_form.h"
#include "mainwindow/edge_watch.h"
#include "mainwindow/residency.h"
#include "store/settings_view.h"

namespace korrimo {
namespace {

// The edge watcher stops at a touch and starts again this much later, on
// its own: the clock ticks only once a minute while the window is in the
// tray. A pointer resting on an edge is looked at twice a second, not ten
// times.
constexpr int kEdgeRestartMs = 500;

}  // namespace

void Residency::SwitchEdgeWatcher() {
  timerEdge_.stop();
  timerEdgeRestart_.stop();
  const SettingsRecord& s = state_.settings;
  const bool anyEdge = IsOn(s, Switch::EdgeTop) || IsOn(s, Switch::EdgeBottom) ||
                       IsOn(s, Switch::EdgeLeft) || IsOn(s, Switch::EdgeRight);
  bool programInFront = false;
  // In the tray the program cannot be in front and the foreground matters
  // to nobody; asking only while it is not keeps an idle copy quiet.
  if (!window_->IsMinimised()) {
    const WindowId foreground = state_.platform.ForegroundWindow();
    state_.LastForeground = foreground;
    programInFront = IsProgramWindow(foreground);
  }
  // Polling the pointer is only worth it while an edge is chosen.
  if (anyEdge && !programInFront) timerEdge_.start();
}

void Residency::TimerEdgeRun() {
  Platform& platform = state_.platform;
  const QPoint pointer = platform.CursorPosPixels();
  const QSize screen = platform.ScreenSizeTwips();
  const double tppX = platform.TwipsPerPixelX();
  const double tppY = platform.TwipsPerPixelY();
  if (!TouchesEdge(pointer, screen, tppX, tppY)) return;
  timerEdge_.stop();
  timerEdgeRestart_.start(kEdgeRestartMs);
  if (!edgeForm_) {
    edgeForm_ = std::make_unique<EdgeForm>(twips_, [this] {
      Activate();
      QTimer::singleShot(0, this, &Residency::UnloadEdgeForm);
    });
  }
  const auto place =
      EdgeButtonPlace(state_.settings, pointer, screen, tppX, tppY, edgeForm_->SizeTwips());
  if (!place) {
    UnloadEdgeForm();
    return;
  }
  ShowEdgeForm(*place);
}

void Residency::ShowEdgeForm(QPoint topLeftTwips) {
  edgeForm_->MoveTwips(topLeftTwips);
  edgeForm_->show();
  state_.platform.SetTopmost(WindowId(edgeForm_->winId()), true);
  timerEdgeOff_.start();
}

void Residency::TimerEdgeOffRun() {
  if (!edgeForm_) {
    timerEdgeOff_.stop();
    return;
  }
  const QPoint p = state_.platform.CursorPosPixels();
  const QPoint twips(twips_.ToTwipsX(p.x()), twips_.ToTwipsY(p.y()));
  if (PointerLeftEdgeButton(twips, edgeForm_->RectTwips())) UnloadEdgeForm();
}

void Residency::UnloadEdgeForm() {
  timerEdgeOff_.stop();
  edgeForm_.reset();
}

}  // namespace korrimo
