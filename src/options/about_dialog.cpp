/*
 * Builds the About box as fixed labels, a frame and a Close button, all placed in twips and
 * converted to pixels through the platform's twips-per-pixel values. The dialog opens at the given
 * twips point. The link label has no click signal of its own, so the dialog filters that label's
 * events: a release inside it opens the upgrades address and closes the box. Escape and F1 are
 * held back at key press, so Escape acts only on its release.
 */
#include "options/about_dialog.h"

#include "dialing/launch.h"
#include "options/about_rules.h"
#include "store/data_file.h"
#include "ui/colour.h"
#include "ui/twips_layout.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace korrimo {
namespace {

// The dialog's fixed size in twips; Build converts it to pixels with setFixedSize.
constexpr int kWidth = 3468;
constexpr int kHeight = 3216;
constexpr std::int32_t kFormColour = 0x00C0FFC0;
constexpr std::int32_t kLinkColour = 0x00FF0000;

// Each font made here is bold, whichever family and size is asked for.
QFont Font(const QString& family, double points) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

QLabel* Centred(QLabel* label) {
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

AboutDialog::AboutDialog(State& state, QPoint placeTwips, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
  Build();
  // The place is given in twips and converted to pixels here. move() positions the frame, which
  // matches what AboutPlace computes.
  const Twips t(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY());
  move(t.X(placeTwips.x()), t.Y(placeTwips.y()));
}

void AboutDialog::Build() {
  const TwipsLayout layout(
      Twips(state_.platform.TwipsPerPixelX(), state_.platform.TwipsPerPixelY()));
  setObjectName("AboutForm");
  setWindowTitle(kMainTitle);
  setFixedSize(layout.twips().X(kWidth), layout.twips().Y(kHeight));
  setFont(WindowFont());
  SetLabelColours(this, kFormColour);
  // The frame sits 36 twips inside the dialog, and every label and the button below are placed
  // relative to it.
  QFrame* picture = layout.Frame(this, "Picture1", QRect(36, 36, 3360, 3000));
  SetLabelColours(picture, kFormColour);

  // The pixmap is 384 twips wide in pixels, which matches the 384-twip square image labels it
  // fills.
  const QPixmap icon = QApplication::windowIcon().pixmap(layout.twips().X(384));
  // Two copies of the icon are shown: index 0 at x 72 and index 1 at x 2832, both 72 twips down.
  for (int i = 0; i < 2; ++i) {
    QLabel* image = layout.Label(picture, QStringLiteral("Image1(%1)").arg(i),
                                 QRect(i == 0 ? 72 : 2832, 72, 384, 384));
    image->setPixmap(icon);
  }
  Centred(layout.Label(picture, "Label1", QRect(648, 108, 2028, 624), kMainTitle))
      ->setFont(Font("MS Sans Serif", 12));
  Centred(layout.Label(picture, "Label2", QRect(504, 648, 2316, 192), "Version 2.05"))
      ->setFont(Font(WindowFont().family(), 7.8));
  layout.Label(picture, "Label3(0)", QRect(516, 1008, 2316, 192), "Copyright Varnel Software.");
  layout.Label(picture, "Label3(1)", QRect(516, 1236, 2316, 192), "All rights reserved.");
  QLabel* hint = layout.Label(picture, "Label4", QRect(516, 1500, 2316, 756),
                              "Click the link below to check you have the latest version.");
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The x of -36 cancels the frame's 36-twip inset, so the link's left edge lines up with the
  // dialog's own left edge. Its text is then centred across 3456 of the dialog's 3468 twips.
  urlLink_ =
      Centred(layout.Label(picture, "URLLink", QRect(-36, 2160, 3456, 348), "Upgrades Link"));
  QPalette blue = urlLink_->palette();
  blue.setColor(QPalette::WindowText, FromBgr(kLinkColour));
  urlLink_->setPalette(blue);
  urlLink_->setCursor(Qt::PointingHandCursor);
  urlLink_->installEventFilter(this);
  QPushButton* ok = layout.Button(picture, "OKBtn", "Close", QRect(540, 2484, 2244, 408));
  ok->setCursor(Qt::PointingHandCursor);
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
  // The focus holder sits 300 twips past the dialog's fixed right and bottom edges, so it is never
  // seen. It takes the first focus instead of the Close button.
  layout.Holdfocus(this, QRect(kWidth + 300, kHeight + 300, 120, 120))->setFocus();
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only a release that falls inside the label counts, so a press that is dragged off the link
  // opens nothing. Returning true keeps the release from going further.
  if (watched == urlLink_ && event->type() == QEvent::MouseButtonRelease &&
      urlLink_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    OpenUpgrades();
    return true;
  }
  return false;
}

// A launcher that cannot start is not reported: the box closes all the same.
void AboutDialog::OpenUpgrades() {
  // When no documentation file is found, the address is empty and no browser is started, but the
  // box still closes.
  const QString address = UpgradesAddress(state_.folders.ProgramFolder);
  if (!address.isEmpty()) BrowseIt(state_, address);
  close();
}

// Keys act when released: Escape closes, F1 is kept from the main window.
void AboutDialog::keyPressEvent(QKeyEvent* event) {
  // Skipping QDialog's handler stops it from rejecting the dialog at the moment Escape is pressed.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) return;
  QDialog::keyPressEvent(event);
}

void AboutDialog::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are ignored, so only the real release of Escape closes the box.
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) close();
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) return;
  QDialog::keyReleaseEvent(event);
}

}  // namespace korrimo
