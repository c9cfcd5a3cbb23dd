// The screen-edge button: watched while an edge is chosen and the program is
// not in front.
#include "mainwindow/edge_button.h"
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
  edgeTimer_.stop();
  edgeRestartTimer_.stop();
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
  if (anyEdge && !programInFront) edgeTimer_.start();
}

void Residency::PollEdges() {
  Platform& platform = state_.platform;
  const QPoint pointer = platform.CursorPosPixels();
  const QSize screen = platform.ScreenSizeTwips();
  const double tppX = platform.TwipsPerPixelX();
  const double tppY = platform.TwipsPerPixelY();
  if (!TouchesEdge(pointer, screen, tppX, tppY)) return;
  edgeTimer_.stop();
  edgeRestartTimer_.start(kEdgeRestartMs);
  if (!edgeButton_) {
    edgeButton_ = std::make_unique<EdgeButton>(twips_, [this] {
      Activate();
      QTimer::singleShot(0, this, &Residency::CloseEdgeButton);
    });
  }
  const auto place =
      EdgeButtonPlace(state_.settings, pointer, screen, tppX, tppY, edgeButton_->SizeTwips());
  if (!place) {
    CloseEdgeButton();
    return;
  }
  ShowEdgeButton(*place);
}

void Residency::ShowEdgeButton(QPoint topLeftTwips) {
  edgeButton_->MoveTwips(topLeftTwips);
  edgeButton_->show();
  state_.platform.SetTopmost(WindowId(edgeButton_->winId()), true);
  edgeLeaveTimer_.start();
}

void Residency::PollEdgeButtonLeft() {
  if (!edgeButton_) {
    edgeLeaveTimer_.stop();
    return;
  }
  const QPoint p = state_.platform.CursorPosPixels();
  const QPoint twips(twips_.ToTwipsX(p.x()), twips_.ToTwipsY(p.y()));
  if (PointerLeftEdgeButton(twips, edgeButton_->RectTwips())) CloseEdgeButton();
}

void Residency::CloseEdgeButton() {
  edgeLeaveTimer_.stop();
  edgeButton_.reset();
}

}  // namespace korrimo
