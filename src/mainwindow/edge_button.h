#pragma once

#include "ui/twips.h"

#include <QWidget>

class QPushButton;

namespace korrimo {

// The small "Dialer" button shown at a screen edge: no border, no caption,
// no task-bar entry, sized to its one button.
class EdgeButton : public QWidget {
  Q_OBJECT
 public:
  EdgeButton(const Twips& twips, std::function<void()> clicked);
  // The window's size in twips.
  QSize SizeTwips() const;
  void MoveTwips(QPoint topLeft);
  QRect RectTwips() const;

 private:
  Twips twips_;
  QPushButton* button_;
};

}  // namespace korrimo
