// The main window's life: hidden or shown, the caption clock, and the ways
// of bringing it forward (tray icon, function key, screen-edge button).
#include "mainwindow/activation_rules.h"
#include "mainwindow/clock_text.h"
#include "mainwindow/edge_form.h"
#include "mainwindow/edge_watch.h"
#include "mainwindow/edit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QMenu>
#include <QMoveEvent>
#include <QWindow>

namespace korrimo {
namespace {

// How long an activation waits for the window manager: about a second.
constexpr int kActivationPolls = 20;
constexpr int kActivationPollMs = 50;
constexpr int kPollsPerRequest = 2;
// The edge watcher stops at a touch and starts again this much later, on
// its own: the clock ticks only once a minute while the window is in the
// tray. A pointer resting on an edge is looked at twice a second, not ten
// times.
constexpr int kEdgeRestartMs = 500;

}  // namespace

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
  RescheduleClock();
  SwitchEdgeWatcher();
}

void Edit::ShowNormalState() {
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  show();
}

void Edit::showEvent(QShowEvent* event) {
  minimised_ = false;  // however it was shown: by the program or by another copy
  RescheduleClock();
  // A window placed before it was shown has not moved since: its place is
  // saved as a moved window's is, the centred first start's included.
  timerSavePosition_.start();
  // Brought back by another copy: a dialog the window manager minimised
  // along with this window comes back with it.
  QTimer::singleShot(0, this, &Edit::RestoreMinimisedWindows);
  QWidget::showEvent(event);
}

void Edit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    // Minimised by the window manager. Qt maps a window again when its
    // minimised state is cleared, so the state stays as it is until the
    // program shows the window again, and the window is only hidden.
    Minimise();
  }
  if (event->type() == QEvent::WindowStateChange && !state_.QuitRequested) {
    state_.platform.ShowTrayIcon(kTrayTip);  // keep it present whatever happened to it
  }
  QWidget::changeEvent(event);
}

// A window dragged across the screen moves many times a second; its place
// is asked of the window manager and saved once, within a second.
void Edit::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (isVisible() && IsNormalState() && !timerSavePosition_.isActive()) timerSavePosition_.start();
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

// ---- where the window stands

void Edit::PlaceFrame(QPoint twips) {
  const QMargins frame = state_.platform.FrameMargins(Id());
  const QRect client(QPoint(twips_.X(twips.x()) + frame.left(), twips_.Y(twips.y()) + frame.top()),
                     size());
  setGeometry(client);
  // Also on the window itself: a position equal to the current one would
  // otherwise leave the placement to the window manager.
  if (QWindow* window = windowHandle()) window->setGeometry(client);
}

QPoint Edit::FramePositionTwips() {
  const QMargins frame = state_.platform.FrameMargins(Id());
  const QPoint p = geometry().topLeft() - QPoint(frame.left(), frame.top());
  return {twips_.ToTwipsX(p.x()), twips_.ToTwipsY(p.y())};
}

void Edit::SavePosition() {
  const QPoint at = FramePositionTwips();
  if (at.y() == state_.settings.WindowTop && at.x() == state_.settings.WindowLeft) return;
  state_.settings.WindowLeft = at.x();
  state_.settings.WindowTop = at.y();
  state_.SaveSettings();
}

// ---- the caption clock

void Edit::StartClock() { timer1_.start(NextClockTickMs()); }

// The caption changes once a minute, so a copy hidden in the tray wakes only
// when the minute turns. In its first minute a copy looks for a duplicate of
// itself every second, and while it is not in the tray it follows the
// foreground every second for the activation rules and the edge watcher.
int Edit::NextClockTickMs() const {
  if (youngTicks_ > 0 || !minimised_) return 1000;
  const QTime now = QTime::currentTime();
  return 60000 - (now.second() * 1000 + now.msec()) + 20;  // just after the turn
}

void Edit::RescheduleClock() {
  if (timer1_.isActive()) timer1_.start(NextClockTickMs());
}

// "Close" in the tray menu is carried out by the clock, at once.
void Edit::RequestQuit() { timer1_.start(0); }

void Edit::Timer1Tick() {
  timer1_.stop();
  if (state_.QuitRequested) EndProgram();
  const QDateTime now = QDateTime::currentDateTime();
  const QString clock = ClockText(now);
  if (clock != lastClock_) {
    lastClock_ = clock;
    setWindowTitle(CaptionText(now));
  }
  // Another window with this copy's caption: a duplicate of it runs. Only
  // two starts at the same moment can make one, and the younger copy's
  // checks catch it in its first minute. Passing over our own window, rather
  // than renaming it for the search, spares the display two title changes.
  if (youngTicks_ > 0) {
    --youngTicks_;
    if (state_.platform.FindOtherTopLevelWindow(windowTitle(), Id()) != 0) {
      state_.platform.EndProgram();
    }
  }
  SwitchEdgeWatcher();
  timer1_.start(NextClockTickMs());
}

void Edit::EndProgram() {
  if (state_.EditorOpen && closeEditor_) closeEditor_();
  state_.platform.EndProgram();
}

void Edit::SwitchEdgeWatcher() {
  timerEdge_.stop();
  timerEdgeRestart_.stop();
  const SettingsRecord& s = state_.settings;
  const bool anyEdge = IsOn(s, Switch::EdgeTop) || IsOn(s, Switch::EdgeBottom) ||
                       IsOn(s, Switch::EdgeLeft) || IsOn(s, Switch::EdgeRight);
  bool programInFront = false;
  // In the tray the program cannot be in front and the foreground matters
  // to nobody; asking only while it is not keeps an idle copy quiet.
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

void Edit::TrayMessage(TrayClick click) {
  state_.TrayForeground = state_.platform.ForegroundWindow();
  if (click == TrayClick::Left) {
    timerHook_.start();
  } else {
    mnuPopup_->popup(state_.platform.CursorPosPixels());
  }
}

void Edit::ConfigureHook() {
  const HotKey key = HotKeyOf(state_.settings);
  state_.platform.WatchFunctionKey(key == HotKey::None ? 0 : FunctionKeyCode(FunctionNumber(key)));
}

void Edit::TimerHookRun() {
  timerHook_.stop();
  const WindowId f = state_.platform.ForegroundWindow();
  const HookFacts facts{state_.EditorOpen,     IsNormalState(),       f,
                        state_.TrayForeground, state_.LastForeground, Id(),
                        IsProgramWindow(f)};
  switch (HookChoice(facts)) {
    case HookAction::Minimise:
      Minimise();
      break;
    case HookAction::Activate:
      Activate();
      break;
    case HookAction::Nothing:
      break;
  }
}

void Edit::Activate() {
  QWidget* front = FrontWindow();
  // The contact editor and the group picker keep this window hidden while
  // they are open; in the tray it is shown whatever is open over it.
  if (!IsNormalState() || (front == this && !isVisible())) ShowNormalState();
  RestoreMinimisedWindows();
  activationTarget_ = WindowId(front->winId());
  state_.platform.SetTopmost(activationTarget_, true);
  state_.platform.SetForegroundWindow(activationTarget_);
  activationPolls_ = kActivationPolls;
  TimerActivateRun();
}

// The newest window open over this one: a modal dialog, else the contact
// editor, which blocks nothing so that the tray stays usable.
QWidget* Edit::FrontWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->parentWidget() == this && w->windowType() == Qt::Dialog && w->isVisible()) return w;
  }
  return this;
}

// The window manager may minimise a dialog, which has no tray icon to come
// back from; openbox minimises this window along with a dialog over it.
void Edit::RestoreMinimisedWindows() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != this && w->isVisible() && w->isMinimized()) w->showNormal();
  }
}

bool Edit::WaitingForActivation() const { return activationPolls_ > 0; }

// The window manager answers an activation some time later; the answer is
// looked for on a timer, so that the program stays responsive meanwhile.
void Edit::TimerActivateRun() {
  if (activationPolls_ == 0) return;
  const WindowId q = state_.platform.ForegroundWindow();
  if (IsProgramWindow(q) || --activationPolls_ == 0) {
    FinishActivation(q);
    return;
  }
  // A window shown a moment ago may not be managed yet when the first
  // request arrives, and the window manager drops it: ask again now and then.
  if (activationPolls_ % kPollsPerRequest == 0) {
    state_.platform.SetForegroundWindow(activationTarget_);
  }
  timerActivate_.start(kActivationPollMs);
}

void Edit::FinishActivation(WindowId q) {
  timerActivate_.stop();
  activationPolls_ = 0;
  state_.platform.SetTopmost(activationTarget_, false);
  if (IsProgramWindow(q)) {
    activationRetries_ = 0;
    if (q == Id()) state_.LastForeground = Id();
    return;
  }
  const HotKey key = HotKeyOf(state_.settings);
  if (++activationRetries_ > 5 || key == HotKey::None) return;
  state_.platform.SendFunctionKey(FunctionNumber(key));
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
  timerEdgeRestart_.start(kEdgeRestartMs);
  if (!edgeForm_) {
    edgeForm_ = std::make_unique<EdgeForm>(twips_, [this] {
      Activate();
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
