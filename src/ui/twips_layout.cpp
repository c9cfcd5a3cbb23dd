/*
 * Creates named child widgets from rectangles given in twips. Each rectangle is converted to
 * pixels through the layout's Twips.
 */
#include "ui/twips_layout.h"

#include "ui/plain_label.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korrimo {
namespace {

// Left, top, width and height are each rounded to pixels on their own, so a right edge can land a
// pixel away from converting it directly.
template <class W>
W* Place(QWidget* parent, const QString& name, QRect twips, const Twips& t) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(t.Rect(twips.x(), twips.y(), twips.width(), twips.height()));
  return widget;
}

}  // namespace

QFrame* TwipsLayout::Frame(QWidget* parent, const QString& name, QRect twips) const {
  return Place<QFrame>(parent, name, twips, twips_);
}

QLabel* TwipsLayout::Label(QWidget* parent, const QString& name, QRect twips,
                           const QString& text) const {
  // Labels are made by PlainLabel rather than Place, so their text is never read as rich text, and
  // a too-wide line is cut at its end.
  QLabel* label = PlainLabel(parent, name, text);
  label->setGeometry(twips_.Rect(twips.x(), twips.y(), twips.width(), twips.height()));
  return label;
}

QLabel* TwipsLayout::BoxLabel(QWidget* parent, const QString& name, QRect twips,
                              const QString& text) const {
  QLabel* label = Label(parent, name, twips, text);
  label->setFrameShape(QFrame::Box);
  return label;
}

QPushButton* TwipsLayout::Button(QWidget* parent, const QString& name, const QString& caption,
                                 QRect twips) const {
  auto* button = Place<QPushButton>(parent, name, twips, twips_);
  button->setText(caption);
  // Buttons never become a dialog's default and never take keyboard focus.
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QLineEdit* TwipsLayout::TextBox(QWidget* parent, const QString& name, QRect twips,
                                int maxLength) const {
  auto* box = Place<QLineEdit>(parent, name, twips, twips_);
  box->setMaxLength(maxLength);
  return box;
}

QWidget* TwipsLayout::Holdfocus(QWidget* parent, QRect twips) const {
  // Every such widget has the name Holdfocus. StrongFocus lets it take focus by click or Tab.
  auto* box = Place<QWidget>(parent, "Holdfocus", twips, twips_);
  box->setFocusPolicy(Qt::StrongFocus);
  return box;
}

}  // namespace korrimo
