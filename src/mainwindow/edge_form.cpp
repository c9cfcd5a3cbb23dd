/*
 * A frameless, always-on-top tool window holding one "Dialer" button that shows without activation
 * and refuses focus, so the window in front keeps the keyboard. The window takes the button's
 * size, and its place is set and read in twips through Twips.
 */
#include "mainwindow/edge_form.h"

#include <QPushButton>

namespace korrimo {

EdgeForm::EdgeForm(const Twips& twips, std::function<void()> clicked)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      twips_(twips),
      winBtn_(new QPushButton("Dialer", this)) {
  setObjectName("EdgeForm");
  setAttribute(Qt::WA_ShowWithoutActivating);
  winBtn_->setObjectName("WinBtn");
  // A 1056 by 336 twips rectangle, turned into pixels, gives the button and so the fixed window
  // size.
  winBtn_->setGeometry(twips_.Rect(0, 0, 1056, 336));
  setFixedSize(winBtn_->size());
  connect(winBtn_, &QPushButton::clicked, this, std::move(clicked));
}

QSize EdgeForm::SizeTwips() const { return {twips_.ToTwipsX(width()), twips_.ToTwipsY(height())}; }

void EdgeForm::MoveTwips(QPoint topLeft) { move(twips_.X(topLeft.x()), twips_.Y(topLeft.y())); }

QRect EdgeForm::RectTwips() const {
  return {QPoint(twips_.ToTwipsX(x()), twips_.ToTwipsY(y())), SizeTwips()};
}

}  // namespace korrimo
