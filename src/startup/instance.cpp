#include "startup/instance.h"

#include "startup/clock_text.h"

namespace korrimo {

QString CheckInstance(Platform& platform, const QDateTime& now) {
  const QString current = CaptionText(now);
  WindowId running = platform.FindTopLevelWindow(current);
  if (running == 0) running = platform.FindTopLevelWindow(PreviousMinuteCaption(now));
  if (running != 0) {
    platform.ShowNormalInFront(running);
    platform.EndProgram();
  }
  return current;
}

}  // namespace korrimo
