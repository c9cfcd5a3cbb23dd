/*
 * Paints a hand at any pixel size on a transparent pixmap. A rounded finger and a rounded palm are
 * merged with simplified(), so the shared outline is drawn once. The bold number is centred in the
 * palm.
 */
#include "groups/pointing_hand.h"

#include <QPainter>
#include <QPainterPath>

namespace korrimo {

QPixmap PointingHand(QSize pixels, int number) {
  QPixmap pixmap(pixels);
  pixmap.fill(Qt::transparent);
  const qreal w = pixels.width();
  const qreal h = pixels.height();
  const QRectF palm(0.42 * w, 0.12 * h, 0.55 * w, 0.76 * h);
  QPainterPath hand;
  hand.addRoundedRect(QRectF(0.03 * w, 0.30 * h, 0.50 * w, 0.24 * h), 0.12 * h, 0.12 * h);
  hand.addRoundedRect(palm, 0.18 * h, 0.18 * h);

  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(255, 224, 170));
  painter.drawPath(hand.simplified());
  QFont font = painter.font();
  font.setBold(true);
  // The number is 55% of the height tall, at least 6 pixels: a 32-pixel hand gets 17-pixel digits.
  font.setPixelSize(std::max(6, int(0.55 * h)));
  painter.setFont(font);
  painter.drawText(palm, Qt::AlignCenter, QString::number(number));
  return pixmap;
}

}  // namespace korrimo
