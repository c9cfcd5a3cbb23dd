/*
 * A small frameless, always-on-top tool window holding one "Dialer" button. It never takes focus
 * and shows without activating, so it can appear under the pointer without taking the keyboard
 * from the window in front. Its size follows the button, and positions go in and out in twips
 * through Twips.
 */
#include "mainwindow/edge_button.h"

#include <QPushButton>

namespace korrimo {

EdgeButton::EdgeButton(const Twips& twips, std::function<void()> clicked)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      twips_(twips),
      button_(new QPushButton("Dialer", this)) {
  setObjectName("EdgeForm");
  setAttribute(Qt::WA_ShowWithoutActivating);
  button_->setObjectName("WinBtn");
  // The button is 1056 by 336 twips, converted to pixels, and the window is fixed to exactly that
  // size.
  button_->setGeometry(twips_.Rect(0, 0, 1056, 336));
  setFixedSize(button_->size());
  connect(button_, &QPushButton::clicked, this, std::move(clicked));
}

QSize EdgeButton::SizeTwips() const {
  return {twips_.ToTwipsX(width()), twips_.ToTwipsY(height())};
}

void EdgeButton::MoveTwips(QPoint topLeft) { move(twips_.X(topLeft.x()), twips_.Y(topLeft.y())); }

QRect EdgeButton::RectTwips() const {
  return {QPoint(twips_.ToTwipsX(x()), twips_.ToTwipsY(y())), SizeTwips()};
}

}  // namespace korrimo
