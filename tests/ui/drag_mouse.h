#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace korrimo::test {

// A mouse event as the system delivers it: to the top-level window, which
// hands it to the widget grabbing the mouse, else to the control pressed
// while a button is held, else to the control under the pointer. A test can
// so leave out a release that went to another program, as it does when the
// window hides during a drag.
inline void SystemMouse(QWidget& window, QEvent::Type type, QPoint global, Qt::MouseButton button,
                        Qt::MouseButtons held) {
  QWindow* handle = window.windowHandle();
  const QPointF at = handle->mapFromGlobal(QPointF(global));
  QMouseEvent event(type, at, at, QPointF(global), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &event);
}

}  // namespace korrimo::test
