#pragma once

#include <QLineEdit>
#include <QPoint>

#include <algorithm>
#include <array>

namespace korrimo {

// The name, number and e-mail boxes that the contact editor and the entry
// dialog share, in that order.
using Fields = std::array<QLineEdit*, 3>;

// A stored text may be longer than the box lets the user type; it is kept
// whole rather than cut to the box's limit.
inline void SetFieldText(QLineEdit* box, const QString& text) {
  box->setMaxLength(std::max(box->maxLength(), int(text.size())));
  box->setText(text);
}

// Where a key released in `field` sends the focus: Enter or Down to the next
// box, Up to the one before; null when the key does not move it. Enter in the
// last box is the caller's to handle.
inline QLineEdit* FieldAfterKey(const Fields& fields, const QObject* field, int key) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  for (int i = 0; i < 3; ++i) {
    if (field != fields[i]) continue;
    if ((enter || key == Qt::Key_Down) && i < 2) return fields[i + 1];
    if (key == Qt::Key_Up && i > 0) return fields[i - 1];
  }
  return nullptr;
}

// After a colour is chosen the focus goes to the first empty box, or to the
// name when all are filled.
inline QLineEdit* FirstEmptyField(const Fields& fields) {
  for (QLineEdit* box : fields) {
    if (box->text().isEmpty()) return box;
  }
  return fields[0];
}

// The colour grid's cells: four columns of 0..11 row by row, then 12..14
// down the fifth, three rows from `top` on.
inline std::array<QPoint, 15> ColourCells(int top) {
  constexpr int kLefts[] = {72, 612, 1152, 1692, 2232};
  std::array<QPoint, 15> cells;
  for (int i = 0; i < 15; ++i) {
    cells[i] = i < 12 ? QPoint(kLefts[i % 4], top + 360 * (i / 4))
                      : QPoint(kLefts[4], top + 360 * (i - 12));
  }
  return cells;
}

}  // namespace korrimo
