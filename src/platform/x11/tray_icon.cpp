/*
 * Draws and shows the program's notification-area icon and passes its clicks on. Show creates the
 * QSystemTrayIcon and connects its activation signal on the first call only; later calls just
 * refresh the icon and the tip. Remove hides the icon but keeps the object, so a later Show uses
 * it again.
 */
#include "platform/x11/tray_icon.h"

#include "platform/platform.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace korrimo::x11 {

namespace {

// A plain round badge, so that the notification area never shows an empty
// place when the program has no icon of its own.
QIcon DrawnIcon() {
  // A 32-pixel square on a transparent background; the disc is inset one pixel on each side.
  constexpr int kSize = 32;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x5f, 0x9f));
  painter.drawEllipse(1, 1, kSize - 2, kSize - 2);
  painter.setBrush(Qt::white);
  // A white bar centred in the disc: 8 + 16 + 8 = 32 across and 13 + 6 + 13 = 32 down.
  painter.drawRoundedRect(8, 13, kSize - 16, 6, 3, 3);
  return QIcon(pixmap);
}

}  // namespace

TrayIcon::TrayIcon() = default;
TrayIcon::~TrayIcon() = default;

void TrayIcon::Show(const QString& tip) {
  // Connected only once, so repeated Show calls never add a second connection.
  if (!icon_) {
    icon_ = std::make_unique<QSystemTrayIcon>();
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       // The handler is read when the click comes, so SetHandler may be called
                       // before or after Show.
                       if (!handler_) return;
                       if (reason == QSystemTrayIcon::Trigger) handler_(TrayClick::Left);
                       if (reason == QSystemTrayIcon::Context) handler_(TrayClick::Right);
                     });
  }
  const QIcon own = QApplication::windowIcon();
  icon_->setIcon(own.isNull() ? DrawnIcon() : own);
  icon_->setToolTip(tip);
  icon_->show();
}

void TrayIcon::Remove() {
  if (icon_) icon_->hide();
}

}  // namespace korrimo::x11
