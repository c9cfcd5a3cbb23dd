#pragma once

#include <QPixmap>
#include <QSize>

namespace korrimo {

// A hand pointing left, with `number` on its palm: marks the group a column
// shows.
QPixmap PointingHand(QSize pixels, int number);

}  // namespace korrimo
