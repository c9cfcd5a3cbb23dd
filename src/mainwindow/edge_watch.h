#pragma once

#include "store/records.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace korrimo {

// True when the pointer (pixels) lies on the screen's outermost row or column.
bool TouchesEdge(QPoint pointerPx, QSize screenTwips, double twipsPerPixelX, double twipsPerPixelY);

// Where the screen-edge button goes (twips, top-left) when the pointer, at
// `pointerPx` pixels, touches a chosen edge outside the corner bands; nothing
// otherwise.
std::optional<QPoint> EdgeButtonPlace(const SettingsRecord& settings, QPoint pointerPx,
                                      QSize screenTwips, double twipsPerPixelX,
                                      double twipsPerPixelY, QSize buttonTwips);

// True once the pointer (twips) is more than 100 twips away from the button.
bool PointerLeftEdgeButton(QPoint pointerTwips, const QRect& buttonTwips);

}  // namespace korrimo
