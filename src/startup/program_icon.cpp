/*
 * Draws the program's icon, a telephone dial, at any size, and gathers five sizes into one QIcon.
 */
#include "startup/program_icon.h"

#include <QPainter>

#include <cmath>

namespace korrimo {

QPixmap ProgramIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Shapes are laid out on a 64-unit grid scaled by s: at 32 pixels s is 0.5, so the 60-unit
  // square is 30 pixels wide.
  const double s = size / 64.0;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x6f, 0x8b));
  p.drawRoundedRect(QRectF(2 * s, 2 * s, 60 * s, 60 * s), 12 * s, 12 * s);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(32 * s, 32 * s), 22 * s, 22 * s);
  p.setBrush(QColor(0x1f, 0x6f, 0x8b));
  for (int hole = 0; hole < 10; ++hole) {
    // Ten holes 27 degrees apart, from -40 to 203 degrees, leave the bottom of the ring empty; y
    // is subtracted because screen y grows downward.
    const double angle = (hole * 27 - 40) * M_PI / 180;
    p.drawEllipse(QPointF((32 + 15 * std::cos(angle)) * s, (32 - 15 * std::sin(angle)) * s), 4 * s,
                  4 * s);
  }
  p.drawEllipse(QPointF(32 * s, 32 * s), 6 * s, 6 * s);
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 22, 32, 48, 64}) icon.addPixmap(ProgramIconPixmap(size));
  return icon;
}

}  // namespace korrimo
