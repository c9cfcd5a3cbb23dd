// The main window's life: hidden or shown, and where it stands.
#include "mainwindow/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>

namespace korrimo {

WindowId MainWindow::Id() { return WindowId(winId()); }

bool MainWindow::IsNormalState() const {
  // Hidden while the contact editor is open, the window is still in its
  // normal state: only minimising sends it to the tray.
  return !minimised_ && !(windowState() & Qt::WindowMaximized);
}

// Minimised is kept as the program's own state and the window simply
// hidden: marking a window iconic on the display before it was ever shown
// leaves hints behind that can undo a later show.
void MainWindow::Minimise() {
  minimised_ = true;
  hide();
  emit Minimised();
}

void MainWindow::ShowNormalState() {
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  show();
}

void MainWindow::showEvent(QShowEvent* event) {
  minimised_ = false;  // however it was shown: by the program or by another copy
  emit Shown();
  QWidget::showEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    // Minimised by the window manager. Qt maps a window again when its
    // minimised state is cleared, so the state stays as it is until the
    // program shows the window again, and the window is only hidden.
    Minimise();
  }
  if (event->type() == QEvent::WindowStateChange) emit WindowStateChanged();
  QWidget::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {  // the close box: stay resident
    event->ignore();
    Minimise();
    return;
  }
  event->accept();
  QApplication::quit();
}

void MainWindow::PlaceFrame(QPoint twips) {
  const QMargins frame = state_.platform.FrameMargins(Id());
  const QRect client(QPoint(twips_.X(twips.x()) + frame.left(), twips_.Y(twips.y()) + frame.top()),
                     size());
  setGeometry(client);
  // Also on the window itself: a position equal to the current one would
  // otherwise leave the placement to the window manager.
  if (QWindow* window = windowHandle()) window->setGeometry(client);
}

QPoint MainWindow::FramePositionTwips() {
  const QMargins frame = state_.platform.FrameMargins(Id());
  const QPoint p = geometry().topLeft() - QPoint(frame.left(), frame.top());
  return {twips_.ToTwipsX(p.x()), twips_.ToTwipsY(p.y())};
}

}  // namespace korrimo
