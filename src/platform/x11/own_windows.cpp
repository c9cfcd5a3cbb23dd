#include "platform/x11/own_windows.h"

#include <QApplication>
#include <QWidget>

namespace korrimo::x11 {

QWidget* OwnTopLevelWidget(xcb_window_t window) {
  if (window == 0) return nullptr;
  const auto widgets = QApplication::topLevelWidgets();
  for (QWidget* w : widgets) {
    if (w->internalWinId() == window) return w;
  }
  return nullptr;
}

}  // namespace korrimo::x11
