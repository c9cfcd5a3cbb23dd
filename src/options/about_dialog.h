#pragma once

#include "store/state.h"

#include <QDialog>
#include <QPoint>

class QLabel;

namespace korrimo {

// The About box: the program's title and version and a link to the
// upgrades page. It asks for no close box: "Close", Escape or the link close
// it, and a close box that the window manager draws all the same acts as
// "Close" (a dialog's close event rejects it).
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  // `placeTwips` is where its frame goes (see AboutPlace).
  AboutDialog(State& state, QPoint placeTwips, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void Build();
  void OpenUpgrades();

  State& state_;
  QLabel* urlLink_ = nullptr;
};

}  // namespace korrimo
