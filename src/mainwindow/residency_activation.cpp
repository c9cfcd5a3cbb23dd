// Bringing the main window, or the window open over it, forward.
#include "mainwindow/activation_rules.h"
#include "mainwindow/residency.h"
#include "store/settings_view.h"

#include <QApplication>

namespace korrimo {
namespace {

// How long an activation waits for the window manager: about a second.
constexpr int kActivationPolls = 20;
constexpr int kActivationPollMs = 50;
constexpr int kPollsPerRequest = 2;

}  // namespace

bool Residency::IsProgramWindow(WindowId window) {
  if (window == 0) return false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && WindowId(w->winId()) == window) return true;
  }
  return false;
}

void Residency::ActOnFunctionKey() {
  functionKeyTimer_.stop();
  MainWindow& window = *window_;
  const WindowId f = state_.platform.ForegroundWindow();
  const HookFacts facts{state_.EditorOpen,     window.IsNormalState(), f,
                        state_.TrayForeground, state_.LastForeground,  window.Id(),
                        IsProgramWindow(f)};
  switch (HookChoice(facts)) {
    case HookAction::Minimise:
      window.Minimise();
      break;
    case HookAction::Activate:
      Activate();
      break;
    case HookAction::Nothing:
      break;
  }
}

void Residency::Activate() {
  MainWindow& window = *window_;
  QWidget* front = FrontWindow();
  // The contact editor and the group picker keep the window hidden while
  // they are open; in the tray it is shown whatever is open over it.
  if (!window.IsNormalState() || (front == &window && !window.isVisible())) {
    window.ShowNormalState();
  }
  RestoreMinimisedWindows();
  activationTarget_ = WindowId(front->winId());
  state_.platform.SetTopmost(activationTarget_, true);
  state_.platform.SetForegroundWindow(activationTarget_);
  activationPolls_ = kActivationPolls;
  PollActivation();
}

// The newest window open over the main window: a modal dialog, else the
// contact editor, which blocks nothing so that the tray stays usable.
QWidget* Residency::FrontWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->parentWidget() == window_.get() && w->windowType() == Qt::Dialog && w->isVisible()) {
      return w;
    }
  }
  return window_.get();
}

// The window manager may minimise a dialog, which has no tray icon to come
// back from; openbox minimises the main window along with a dialog over it.
void Residency::RestoreMinimisedWindows() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != window_.get() && w->isVisible() && w->isMinimized()) w->showNormal();
  }
}

bool Residency::WaitingForActivation() const { return activationPolls_ > 0; }

// The window manager answers an activation some time later; the answer is
// looked for on a timer, so that the program stays responsive meanwhile.
void Residency::PollActivation() {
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
  activationTimer_.start(kActivationPollMs);
}

void Residency::FinishActivation(WindowId q) {
  activationTimer_.stop();
  activationPolls_ = 0;
  state_.platform.SetTopmost(activationTarget_, false);
  if (IsProgramWindow(q)) {
    activationRetries_ = 0;
    if (q == window_->Id()) state_.LastForeground = window_->Id();
    return;
  }
  const HotKey key = HotKeyOf(state_.settings);
  if (++activationRetries_ > 5 || key == HotKey::None) return;
  state_.platform.SendFunctionKey(FunctionNumber(key));
}

}  // namespace korrimo
