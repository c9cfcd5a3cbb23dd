/*
 * Geometry for the screen-edge button: whether the pointer is on an edge, where the button goes,
 * and when the pointer has moved away. The pointer arrives in pixels and is scaled to twips by the
 * twips-per-pixel factors; screen and button sizes are in twips.
 */
#include "mainwindow/edge_watch.h"

#include "store/settings_view.h"

#include <algorithm>
#include <cmath>

namespace korrimo {
namespace {

int Round(double v) { return int(std::lround(v)); }

QPoint KeptOnScreen(QPoint p, QSize screen, QSize button) {
  return {std::clamp(p.x(), 0, std::max(0, screen.width() - button.width())),
          std::clamp(p.y(), 0, std::max(0, screen.height() - button.height()))};
}

}  // namespace

bool TouchesEdge(QPoint p, QSize screen, double tppX, double tppY) {
  // The last pixel row or column is the screen's twips size divided by twips per pixel, less one:
  // 19200 twips at 15 per pixel gives 1279.
  return p.x() == 0 || p.y() == 0 || p.x() == Round(screen.width() / tppX - 1) ||
         p.y() == Round(screen.height() / tppY - 1);
}

std::optional<QPoint> EdgeButtonPlace(const SettingsRecord& s, QPoint pointerPx, QSize screen,
                                      double tppX, double tppY, QSize button) {
  const int maxX = Round(screen.width() / tppX - 1);
  const int maxY = Round(screen.height() / tppY - 1);
  const int px = pointerPx.x();
  const int py = pointerPx.y();

  const int x = Round(px * tppX);
  const int y = Round(py * tppY);
  const int hw = Round(button.width() / 2.0);
  const int hh = Round(button.height() / 2.0);
  // Bands of 1600 twips at each end of the top and bottom edges, and of 800 twips at each end of
  // the sides, never place the button, so the corners are left alone.
  const bool alongX = x > 1600 && x < screen.width() - 1600;
  const bool alongY = y > 800 && y < screen.height() - 800;
  std::optional<QPoint> place;
  // Later edges win, as each placement overwrites the one before.
  if (py == 0 && IsOn(s, Switch::EdgeTop) && alongX) place = QPoint(x - hw, 0);
  if (py == maxY && IsOn(s, Switch::EdgeBottom) && alongX) {
    place = QPoint(x - hw, screen.height() - button.height());
  }
  if (px == 0 && IsOn(s, Switch::EdgeLeft) && alongY) place = QPoint(0, y - hh);
  if (px == maxX && IsOn(s, Switch::EdgeRight) && alongY) {
    place = QPoint(screen.width() - button.width(), y - hh);
  }
  // Clamping keeps the whole button on screen, for example when it is centred near the end of a
  // band; a button larger than the screen sits at 0.
  if (place) place = KeptOnScreen(*place, screen, button);
  return place;
}

bool PointerLeftEdgeButton(QPoint p, const QRect& b) {
  // A margin of 100 twips on every side of the button; its bottom is top plus height.
  return p.y() > b.top() + b.height() + 100 || p.y() < b.top() - 100 || p.x() < b.left() - 100 ||
         p.x() > b.left() + b.width() + 100;
}

}  // namespace korrimo
