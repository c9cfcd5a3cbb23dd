#pragma once

#include "platform/platform.h"

#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace korrimo::x11 {

// The program's icon in the notification area. Its left and right clicks
// reach the handler; other clicks are passed over. It has no menu of its
// own; the program pops up its own.
class TrayIcon {
 public:
  TrayIcon();
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows the application's window icon (a drawn one when it has none) with
  // the tip `tip`. Without a notification area yet, the icon appears when
  // one starts.
  void Show(const QString& tip);
  void Remove();
  void SetHandler(std::function<void(TrayClick click)> handler) { handler_ = std::move(handler); }

 private:
  std::unique_ptr<QSystemTrayIcon> icon_;
  std::function<void(TrayClick)> handler_;
};

}  // namespace korrimo::x11
