#include "startup/instance.h"

#include "mainwindow/clock_text.h"

namespace korrimo {

QString CheckInstance(Platform& platform, const QDateTime& now) {
  const QString current = CaptionText(now);
  if (!platform.ClaimInstance()) {
    WindowId running = platform.FindTopLevelWindow(current);
    if (running == 0) running = platform.FindTopLevelWindow(PreviousMinuteCaption(now));
    // A copy started at the same moment may have no window yet; it stays
    // where it is, and this one ends all the same.
    if (running != 0) platform.ShowNormalInFront(running);
    platform.EndProgram();
  }
  return current;
}

}  // namespace korrimo
