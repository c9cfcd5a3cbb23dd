#pragma once

#include "ui/twips.h"

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace korrimo {

// Places a window's controls where its design puts them, in twips. Every
// window builds its controls here, so each kind of control behaves alike
// everywhere.
class TwipsLayout {
 public:
  explicit TwipsLayout(const Twips& twips) : twips_(twips) {}

  const Twips& twips() const { return twips_; }

  QFrame* Frame(QWidget* parent, const QString& name, QRect twips) const;
  // Shows its text exactly as given: names and notes come from users and
  // shared files, so a label never renders rich text, links or images.
  QLabel* Label(QWidget* parent, const QString& name, QRect twips, const QString& text = {}) const;
  // The same with a thin border, as the lists' names have.
  QLabel* BoxLabel(QWidget* parent, const QString& name, QRect twips,
                   const QString& text = {}) const;
  // Acts on its own click only: never a default button that Enter presses,
  // never holding the focus.
  QPushButton* Button(QWidget* parent, const QString& name, const QString& caption,
                      QRect twips) const;
  QLineEdit* TextBox(QWidget* parent, const QString& name, QRect twips, int maxLength) const;
  // The invisible box that takes the focus away from clicked buttons.
  QWidget* Holdfocus(QWidget* parent, QRect twips) const;

 private:
  Twips twips_;
};

}  // namespace korrimo
