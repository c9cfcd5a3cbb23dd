// Stands in for a running copy of the program: shows a window titled as the
// first argument, minimises it into hiding as the program's main window does,
// and then reports its own idea of that window's state on standard output
// whenever it changes ("hidden", "shown normal active", ...).
#include "platform/x11/real_platform.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QByteArray StateOf(const QWidget& w) {
  if (!w.isVisible()) return "hidden";
  QByteArray state = "shown";
  state += w.windowState() == Qt::WindowNoState ? " normal" : " not-normal";
  state += w.isActiveWindow() ? " active" : " inactive";
  return state;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  // Answers the requests to show its windows.
  korrimo::RealPlatform platform;
  QWidget window;
  window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
  window.resize(240, 120);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, 30000)) return 3;
  window.setWindowState(Qt::WindowMinimized);
  window.hide();
  // Qt lets go of the focus some time after the window manager took it; a
  // window shown again before that stays inactive in Qt's eyes. The program
  // is asked to show its window seconds later, not at once.
  if (!QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, 30000)) return 4;

  QByteArray last;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const QByteArray state = StateOf(window);
    if (state == last) return;
    last = state;
    std::printf("%s\n", state.constData());
    std::fflush(stdout);
  });
  watch.start(20);
  return app.exec();
}
