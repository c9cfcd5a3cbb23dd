// The main window's life: hidden or shown, the caption clock, and the ways
// of bringing it forward (tray icon, function key, screen-edge button).
#include "mainwindow/edge_form.h"
#include "mainwindow/edge_watch.h"
#include "mainwindow/edit.h"
#include "startup/clock_text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QMenu>

namespace korrimo {

// ---- hidden and shown

WindowId Edit::Id() { return WindowId(winId()); }

bool Edit::IsNormalState() const {
  // Hidden while the contact editor is open, the window is still in its
  // normal state: only minimising sends it to the tray.
  return !minimised_ && !(windowState() & Qt::WindowMaximized);
}

// Minimised is kept as the program's own state and the window simply
// hidden: marking a window iconic on the display before it was ever shown
// leaves hints behind that can undo a later show.
void Edit::Minimise() {
  minimised_ = true;
  hide();
}

void Edit::ShowNormalState() {
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  show();
}

void Edit::showEvent(QShowEvent* event) {
  minimised_ = false;  // however it was shown: by the program or by another copy
  QWidget::showEvent(event);
}

void Edit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    if (windowState() & Qt::WindowMinimized) {  // minimised by the window manager
      Minimise();
      setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    // Keep the tray icon present whatever happened to it.
    if (!state_.QuitRequested) state_.platform.ShowTrayIcon("Dialer");
  }
  QWidget::changeEvent(event);
}

void Edit::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {  // the close box: stay resident
    event->ignore();
    Minimise();
    return;
  }
  event->accept();
  QApplication::quit();
}

void Edit::StartClock() { timer1_.start(); }

// ---- the caption clock

void Edit::Timer1Tick() {
  timer1_.stop();
  if (state_.QuitRequested) {
    if (state_.EditorOpen && closeEditor_) closeEditor_();
    state_.platform.EndProgram();
  }
  const QPoint at(twips_.ToTwipsX(pos().x()), twips_.ToTwipsY(pos().y()));
  if (IsNormalState() &&
      (at.y() != state_.settings.WindowTop || at.x() != state_.settings.WindowLeft)) {
    state_.settings.WindowLeft = at.x();
    state_.settings.WindowTop = at.y();
    state_.SaveSettings();
  }
  const bool clockTick = ++tickCount_ > 5;
  if (clockTick) {
    tickCount_ = 0;
    const QDateTime now = QDateTime::currentDateTime();
    const QString clock = ClockText(now);
    if (clock != lastClock_) {
      lastClock_ = clock;
      setWindowTitle(CaptionText(now));
    }
  }
  // Another window with this copy's caption: a duplicate of it runs, and the
  // first copy to notice ends. A duplicate can only come from two starts at
  // the same moment, which the younger copy's checks catch in its first
  // minute; after that a check with each clock renewal is enough. Passing
  // over our own window, rather than renaming it for the search, spares the
  // display two title changes.
  if (youngTicks_ > 0) --youngTicks_;
  if ((youngTicks_ > 0 || clockTick) &&
      state_.platform.FindOtherTopLevelWindow(windowTitle(), Id()) != 0) {
    state_.platform.EndProgram();
  }
  SwitchEdgeWatcher();
  timer1_.start();
}

void Edit::SwitchEdgeWatcher() {
  timerEdge_.stop();
  const SettingsRecord& s = state_.settings;
  const bool anyEdge = s.EdgeTop == 1 || s.EdgeBottom == 1 || s.EdgeLeft == 1 || s.EdgeRight == 1;
  bool programInFront = false;
  // Minimised (hidden in the tray), the program cannot be in front and the
  // foreground matters to nobody; asking only while it is not keeps an idle
  // resident copy quiet.
  if (!minimised_) {
    const WindowId foreground = state_.platform.ForegroundWindow();
    state_.LastForeground = foreground;
    programInFront = IsProgramWindow(foreground);
  }
  // Polling the pointer is only worth it while an edge is chosen.
  if (anyEdge && !programInFront) timerEdge_.start();
}

bool Edit::IsProgramWindow(WindowId window) {
  if (window == 0) return false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && WindowId(w->winId()) == window) return true;
  }
  return false;
}

// ---- tray icon and activation key

void Edit::TrayMessage(int message) {
  if (message != 514 && message != 517) return;
  state_.TrayForeground = state_.platform.ForegroundWindow();
  if (message == 514) {
    timerHook_.start();
  } else {
    mnuPopup_->popup(QCursor::pos());
  }
}

void Edit::ConfigureHook() {
  const int choice = state_.settings.HotKeyChoice;
  state_.platform.WatchFunctionKey(choice == 1 ? 0 : choice + 111);
}

void Edit::TimerHookRun() {
  timerHook_.stop();
  Platform& platform = state_.platform;
  const WindowId f = platform.ForegroundWindow();
  if (IsNormalState()) {
    if (f == state_.TrayForeground && state_.LastForeground == Id()) {
      Minimise();
      return;
    }
    if (IsProgramWindow(f)) {
      if (f == Id()) Minimise();
      return;
    }
  }
  if (!IsNormalState()) ShowNormalState();
  platform.SetTopmost(Id(), true);
  platform.SetForegroundWindow(Id());
  const WindowId q = platform.ForegroundWindow();
  platform.SetTopmost(Id(), false);
  if (IsProgramWindow(q)) {
    activationRetries_ = 0;
    if (q == Id()) state_.LastForeground = Id();
    return;
  }
  if (++activationRetries_ > 5 || state_.settings.HotKeyChoice == 1) return;
  platform.SendFunctionKey(state_.settings.HotKeyChoice);
}

// ---- screen-edge button

void Edit::TimerEdgeRun() {
  Platform& platform = state_.platform;
  const QPoint pointer = platform.CursorPosPixels();
  const QSize screen = platform.ScreenSizeTwips();
  const double tppX = platform.TwipsPerPixelX();
  const double tppY = platform.TwipsPerPixelY();
  if (!TouchesEdge(pointer, screen, tppX, tppY)) return;
  timerEdge_.stop();
  if (!edgeForm_) {
    edgeForm_ = std::make_unique<EdgeForm>(twips_, [this] {
      ShowNormalState();
      QTimer::singleShot(0, this, &Edit::UnloadEdgeForm);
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

void Edit::ShowEdgeForm(QPoint topLeftTwips) {
  edgeForm_->MoveTwips(topLeftTwips);
  edgeForm_->show();
  state_.platform.SetTopmost(WindowId(edgeForm_->winId()), true);
  timerEdgeOff_.start();
}

void Edit::TimerEdgeOffRun() {
  if (!edgeForm_) {
    timerEdgeOff_.stop();
    return;
  }
  const QPoint p = state_.platform.CursorPosPixels();
  const QPoint twips(twips_.ToTwipsX(p.x()), twips_.ToTwipsY(p.y()));
  if (PointerLeftEdgeButton(twips, edgeForm_->RectTwips())) UnloadEdgeForm();
}

void Edit::UnloadEdgeForm() {
  timerEdgeOff_.stop();
  edgeForm_.reset();
}

}  // namespace korrimo
