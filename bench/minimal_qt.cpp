// One window and nothing else: the floor for start-up time and memory.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("minimal");
  window.resize(792, 546);
  window.show();
  return QApplication::exec();
}
