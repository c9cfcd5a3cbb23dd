/*
 * Shows a fixed-size window centred on the screen with the dialled number, and a tiny focus holder
 * placed outside it. Showing the window records the tick count and starts a 50 ms timer. On each
 * tick CheckTime accepts once more than kHoldMs have passed or the count has gone backwards.
 * Hiding the window stops the timer. Escape is swallowed, so only the close box or the time ends
 * the wait.
 */
#include "dialing/dialing_notice.h"

#include "store/data_file.h"
#include "ui/plain_label.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QLabel>

namespace korrimo {
namespace {

// How often the wait looks at the tick count.
constexpr int kCheckIntervalMs = 50;

constexpr int kWidth = 5820;
constexpr int kHeight = 684;

}  // namespace

DialingNotice::DialingNotice(Platform& platform, const QString& number, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      platform_(platform),
      holdfocus_(new QWidget(this)) {
  setObjectName("PhoneForm");
  setWindowTitle(kMainTitle);
  const Twips twips(platform.TwipsPerPixelX(), platform.TwipsPerPixelY());
  setFixedSize(twips.X(kWidth), twips.Y(kHeight));
  const QSize screen = platform.ScreenSizeTwips();
  // Centring is worked out in twips, then converted: on a screen 9600 twips wide the left edge is
  // (9600 - 5820) / 2 = 1890 twips.
  move(twips.X((screen.width() - kWidth) / 2), twips.Y((screen.height() - kHeight) / 2));

  QLabel* label = PlainLabel(this, "Label1", "Dialing....." + number);
  label->setGeometry(twips.Rect(108, 144, 5520, 444));
  label->setAlignment(Qt::AlignCenter);
  QFont font("MS Sans Serif");
  font.setPointSizeF(7.8);
  font.setBold(true);
  label->setFont(font);

  // Lies outside the client area; it takes the focus so nothing shows a
  // focus rectangle.
  holdfocus_->setObjectName("holdfocus");
  holdfocus_->setGeometry(twips.Rect(1548, 1584, 156, 156));
  holdfocus_->setFocusPolicy(Qt::StrongFocus);

  checkTimer_.setInterval(kCheckIntervalMs);
  connect(&checkTimer_, &QTimer::timeout, this, &DialingNotice::CheckTime);
}

void DialingNotice::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  holdfocus_->setFocus();
  // Timing starts when the window is shown, not when it is built, so the 15000 ms run from when it
  // appears.
  shownAt_ = platform_.TickCount();
  checkTimer_.start();
}

void DialingNotice::hideEvent(QHideEvent* event) {
  checkTimer_.stop();
  QDialog::hideEvent(event);
}

void DialingNotice::CheckTime() {
  const std::int64_t t = platform_.TickCount();
  // Shown at tick 1000, the window is accepted at the first check after tick 16000.
  if (t < shownAt_ || t > shownAt_ + kHoldMs) accept();
}

// Only the close box and the time end the wait, not Escape.
void DialingNotice::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

}  // namespace korrimo
