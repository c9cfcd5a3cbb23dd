// The tray icon and its menu, the function key and the caption clock.
#include "mainwindow/residency.h"

#include "mainwindow/clock_text.h"
#include "mainwindow/edge_button.h"
#include "store/settings_view.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>

namespace korrimo {

Residency::Residency(State& state, const QString& startCaption)
    : state_(state),
      twips_(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY()),
      window_(std::make_unique<MainWindow>(state, startCaption)) {
  BuildTimers();
  BuildTrayMenu();
  JoinWindow();
  state_.platform.SetTrayHandler([this](TrayClick click) { TrayMessage(click); });
  state_.platform.SetFunctionKeyHandler([this](bool pressed) {
    if (!pressed) functionKeyTimer_.start();
  });
}

Residency::~Residency() {
  state_.platform.SetTrayHandler({});
  state_.platform.SetFunctionKeyHandler({});
}

void Residency::BuildTimers() {
  for (QTimer* t : {&functionKeyTimer_, &edgeTimer_, &edgeLeaveTimer_}) t->setInterval(100);
  // The activation key's answer waits for this one: a coarse timer would
  // fire anywhere from 95 to 105 ms after the key.
  functionKeyTimer_.setTimerType(Qt::PreciseTimer);
  clockTimer_.setInterval(1000);
  clockTimer_.setSingleShot(true);
  connect(&clockTimer_, &QTimer::timeout, this, &Residency::ClockTick);
  connect(&functionKeyTimer_, &QTimer::timeout, this, &Residency::ActOnFunctionKey);
  connect(&edgeTimer_, &QTimer::timeout, this, &Residency::PollEdges);
  connect(&edgeLeaveTimer_, &QTimer::timeout, this, &Residency::PollEdgeButtonLeft);
  activationTimer_.setSingleShot(true);
  connect(&activationTimer_, &QTimer::timeout, this, &Residency::PollActivation);
  edgeRestartTimer_.setSingleShot(true);
  connect(&edgeRestartTimer_, &QTimer::timeout, this, &Residency::SwitchEdgeWatcher);
}

void Residency::BuildTrayMenu() {
  trayMenu_ = new QMenu(window_.get());
  trayMenu_->setObjectName("mnuPopup");
  QAction* close = trayMenu_->addAction("Close");
  close->setObjectName("mnuClose");
  trayMenu_->addAction("Cancel")->setObjectName("mnuCloseMenu");
  connect(close, &QAction::triggered, this, [this] {
    state_.platform.RemoveTrayIcon();
    state_.QuitRequested = true;
    RequestQuit();
  });
}

// What the window's life means for the clock, the edge watcher and the icon.
void Residency::JoinWindow() {
  MainWindow* window = window_.get();
  connect(window, &MainWindow::Minimised, this, [this] {
    RescheduleClock();
    SwitchEdgeWatcher();
  });
  connect(window, &MainWindow::Shown, this, [this] {
    RescheduleClock();
    // Brought back by another copy: a dialog the window manager minimised
    // along with the window comes back with it.
    QTimer::singleShot(0, this, &Residency::RestoreMinimisedWindows);
  });
  connect(window, &MainWindow::WindowStateChanged, this, [this] {
    // Keep the icon present whatever happened to it.
    if (!state_.QuitRequested) state_.platform.ShowTrayIcon(kTrayTip);
  });
  connect(window, &MainWindow::MessageOpening, this, &Residency::PauseClock);
  connect(window, &MainWindow::MessageClosed, this, &Residency::ResumeClock);
}

// ---- the caption clock

void Residency::StartClock() { clockTimer_.start(NextClockTickMs()); }

// The caption changes once a minute, so a copy hidden in the tray wakes only
// when the minute turns. In its first minute a copy looks for a duplicate of
// itself every second, and while it is not in the tray it follows the
// foreground every second for the activation rules and the edge watcher.
int Residency::NextClockTickMs() const {
  if (youngTicks_ > 0 || !window_->IsMinimised()) return 1000;
  const QTime now = QTime::currentTime();
  return 60000 - (now.second() * 1000 + now.msec()) + 20;  // just after the turn
}

void Residency::RescheduleClock() {
  if (clockTimer_.isActive()) clockTimer_.start(NextClockTickMs());
}

void Residency::PauseClock() {
  clockPaused_ = clockTimer_.isActive();
  clockTimer_.stop();
}

void Residency::ResumeClock() {
  if (clockPaused_) StartClock();
  clockPaused_ = false;
}

// "Close" in the tray menu is carried out by the clock, at once.
void Residency::RequestQuit() { clockTimer_.start(0); }

void Residency::ClockTick() {
  clockTimer_.stop();
  if (state_.QuitRequested) EndProgram();
  const QDateTime now = QDateTime::currentDateTime();
  const QString clock = ClockText(now);
  if (clock != lastClock_) {
    lastClock_ = clock;
    window_->setWindowTitle(CaptionText(now));
  }
  // Another window with this copy's caption: a duplicate of it runs. Only
  // two starts at the same moment can make one, and the younger copy's
  // checks catch it in its first minute. Passing over our own window, rather
  // than renaming it for the search, spares the display two title changes.
  if (youngTicks_ > 0) {
    --youngTicks_;
    if (state_.platform.FindOtherTopLevelWindow(window_->windowTitle(), window_->Id()) != 0) {
      state_.platform.EndProgram();
    }
  }
  SwitchEdgeWatcher();
  clockTimer_.start(NextClockTickMs());
}

void Residency::EndProgram() {
  if (state_.EditorOpen) emit EditorCloseRequested();
  state_.platform.EndProgram();
}

// ---- tray icon and activation key

void Residency::TrayMessage(TrayClick click) {
  state_.TrayForeground = state_.platform.ForegroundWindow();
  if (click == TrayClick::Left) {
    functionKeyTimer_.start();
  } else {
    trayMenu_->popup(state_.platform.CursorPosPixels());
  }
}

void Residency::ConfigureHook() {
  const HotKey key = HotKeyOf(state_.settings);
  state_.platform.WatchFunctionKey(key == HotKey::None ? 0 : FunctionKeyCode(FunctionNumber(key)));
}

}  // namespace korrimo
