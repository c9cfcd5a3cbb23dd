/*
 * Saves the main window's frame position from the window's own events: a show, or a move while the
 * window is shown in its normal state, starts a one-second single-shot timer. The save happens
 * only when that timer fires and the window is still shown in its normal state. A move that
 * arrives while the timer runs does not restart it, so a long drag is saved about once a second
 * rather than on every move.
 */
#include "mainwindow/window_place_guard.h"

#include "mainwindow/main_window.h"
#include "store/fatal_error.h"

#include <QEvent>

namespace korrimo {

// The window is the Qt parent, so the guard is deleted along with the window.
WindowPlaceGuard::WindowPlaceGuard(State& state, MainWindow& window)
    : QObject(&window), state_(state), window_(window) {
  timer_.setSingleShot(true);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (window_.isVisible() && window_.IsNormalState()) Save();
  });
  window.installEventFilter(this);
}

bool WindowPlaceGuard::eventFilter(QObject* watched, QEvent* event) {
  // A show starts the timer even if it is already running, which restarts the one-second wait.
  if (watched == &window_ && event->type() == QEvent::Show) timer_.start();
  // The place is asked of the window manager once the moves have settled.
  if (watched == &window_ && event->type() == QEvent::Move && window_.isVisible() &&
      window_.IsNormalState() && !timer_.isActive()) {
    timer_.start();
  }
  // Returning false lets the window still handle every event that is watched here.
  return false;
}

void WindowPlaceGuard::Save() {
  const QPoint at = window_.FramePositionTwips();
  // If the frame has not moved since the last save, the settings are not written again.
  if (at.y() == state_.settings.WindowTop && at.x() == state_.settings.WindowLeft) return;
  state_.settings.WindowLeft = at.x();
  state_.settings.WindowTop = at.y();
  OrEnd(state_.platform, state_.SaveSettings());
}

}  // namespace korrimo
