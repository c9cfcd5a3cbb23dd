#pragma once

#include <QTest>
#include <QWidget>

#include <functional>

namespace korrimo::test {

// How long a wait for the X server or the window manager may take before it
// counts as a fault: far more than a loaded machine needs, since every wait
// ends as soon as its condition holds.
inline constexpr int kPatienceMs = 30000;

// Lets events run until `condition` holds; false if it never does. Whatever
// goes through the X server or the window manager arrives some time later.
inline bool Eventually(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, kPatienceMs);
}

// Shows `widget` and waits until the window manager has made it active.
inline bool ShowActive(QWidget& widget) {
  widget.show();
  widget.activateWindow();
  return QTest::qWaitForWindowActive(&widget, kPatienceMs);
}

}  // namespace korrimo::test
