/*
 * Compares the caption width of each label, push button and check box with the room the style
 * leaves for it, and reports each that falls short. The Measure overloads give a needed and an
 * available width for each control type. Check is a template that picks the overload by the
 * control's static type, so a button found by the push-button loop is measured as a push button.
 */
#include "ui/caption_fit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace korrimo::test {
namespace {

struct Fit {
  int needed;
  int room;
};

// Measured in the control's own font, which may differ from the window's.
int TextWidth(const QWidget& control, const QString& text) {
  return QFontMetrics(control.font()).horizontalAdvance(text);
}

// The label's own measure: frame, margin and indent included.
Fit Measure(const QLabel& label) { return {label.minimumSizeHint().width(), label.width()}; }

QStyleOptionButton ButtonOption(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  return option;
}

// Where the style draws a button's caption: inside its frame and any
// default-button indicator.
Fit Measure(const QPushButton& button) {
  QStyleOptionButton option = ButtonOption(button);
  // Default and auto-default buttons are flagged so the style leaves room for its default
  // indicator, which narrows the contents rectangle.
  if (button.autoDefault() || button.isDefault()) {
    option.features |= QStyleOptionButton::AutoDefaultButton;
  }
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  const QRect room =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  return {TextWidth(button, button.text()), room.width()};
}

// A check box's caption stands beside the indicator.
Fit Measure(const QCheckBox& check) {
  const QStyleOptionButton option = ButtonOption(check);
  const QRect room = check.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &check);
  return {TextWidth(check, check.text()), room.width()};
}

template <class Control>
void Check(QStringList& misfits, const Control& control, const QString& text) {
  if (text.isEmpty()) return;
  const Fit fit = Measure(control);
  // Equal widths fit: needed 80 against room 80 adds no line.
  if (fit.needed <= fit.room) return;
  misfits << QStringLiteral("%1 \"%2\": needs %3 px, has %4 px")
                 .arg(control.objectName(), text)
                 .arg(fit.needed)
                 .arg(fit.room);
}

}  // namespace

QStringList CaptionsThatDoNotFit(const QWidget& window) {
  QStringList misfits;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    // Word-wrapped labels are skipped, as their text may take more lines instead of more width.
    if (!label->wordWrap()) Check(misfits, *label, label->text());
  }
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    Check(misfits, *button, button->text());
  }
  for (const QCheckBox* check : window.findChildren<QCheckBox*>()) {
    Check(misfits, *check, check->text());
  }
  return misfits;
}

}  // namespace korrimo::test
