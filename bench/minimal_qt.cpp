// One window and a tray icon, as a resident program has, and nothing else:
// the floor for start-up time and memory.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("minimal");
  window.resize(792, 546);
  window.show();
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::darkCyan);
  QSystemTrayIcon icon{QIcon(pixmap)};
  icon.setToolTip("minimal");
  icon.show();
  return QApplication::exec();
}
