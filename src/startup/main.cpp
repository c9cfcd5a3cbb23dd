#include "platform/x11/real_platform.h"
#include "startup/program.h"
#include "startup/program_icon.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  // The function key, the window lookup and the tray need X11; on a Wayland
  // desktop this runs through XWayland.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fputs(
        "Korrimo needs an X display (DISPLAY is not set).\n"
        "To try it without a desktop: Xvfb :99 & DISPLAY=:99 openbox & DISPLAY=:99 korrimo\n",
        stderr);
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(korrimo::ProgramIcon());
  korrimo::RealPlatform platform;
  korrimo::State state(platform);
  korrimo::Program program(state);
  return QApplication::exec();
}
