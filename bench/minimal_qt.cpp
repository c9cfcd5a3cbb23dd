// One window and a tray icon, as a resident program has, and nothing else:
// the floor for start-up time and memory. With "--text", the window shows one
// line of text as well: the part of the floor that drawing any text costs
// (fontconfig, FreeType, HarfBuzz, a font), which the bare window never pays.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("minimal");
  window.resize(792, 546);
  // Owned by the window.
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) new QLabel("A line of text", &window);
  // The icon first, then the window, in the order korrimo starts them.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::darkCyan);
  QSystemTrayIcon icon{QIcon(pixmap)};
  icon.setToolTip("minimal");
  icon.show();
  window.show();
  return QApplication::exec();
}
