// A hidden Qt Widgets window with an empty one-second timer: the floor for
// the idle cost of a resident program whose clock ticks every second.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.show();
  window.hide();
  QTimer tick;
  tick.setInterval(1000);
  QObject::connect(&tick, &QTimer::timeout, [] {});
  tick.start();
  return QApplication::exec();
}
