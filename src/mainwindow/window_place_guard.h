#pragma once

#include "store/state.h"

#include <QObject>
#include <QTimer>

namespace korrimo {

class MainWindow;

// Saves where the main window's frame stands, in the settings, whenever the
// shown window has been placed or moved: once for all the moves of a
// second, as a window dragged across the screen moves many times a second.
// A window placed before it was shown is saved once shown, the centred
// first start's included.
class WindowPlaceGuard : public QObject {
 public:
  WindowPlaceGuard(State& state, MainWindow& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Save();

  State& state_;
  MainWindow& window_;
  QTimer timer_;
};

}  // namespace korrimo
