#pragma once

#include "platform/platform.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>

namespace korrimo {

// The status window shown while the modem has dialled: "Dialing....." and the
// number, for at most 15000 ms of the platform's tick count, or until the user
// closes it by its close box.
class DialingNotice : public QDialog {
  Q_OBJECT

 public:
  // How long the line stays with the modem after the dial command.
  static constexpr std::int64_t kHoldMs = 15000;

  DialingNotice(Platform& platform, const QString& number, QWidget* parent = nullptr);

  // Ends the wait when its time is up or the tick count went backwards
  // (the counter wrapped); run by a timer while the window is up.
  void CheckTime();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Platform& platform_;
  QWidget* holdfocus_;
  QTimer checkTimer_;
  std::int64_t shownAt_ = 0;
};

}  // namespace korrimo
