#pragma once

#include <QTest>
#include <QWidget>

#include <functional>

namespace korrimo::test {

// Lets events run until `condition` holds; false if it never does. Whatever
// goes through the X server or the window manager arrives some time later.
inline bool Eventually(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 5000);
}

// Shows `widget` and waits until the window manager has made it active.
inline bool ShowActive(QWidget& widget) {
  widget.show();
  widget.activateWindow();
  return QTest::qWaitForWindowActive(&widget);
}

}  // namespace korrimo::test
