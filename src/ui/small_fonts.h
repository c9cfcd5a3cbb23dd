#pragma once

#include <QFont>

namespace korrimo {

// On a 96-dpi screen (15 twips per pixel) the designed windows use a small
// font and set their long lists of rows off in blocks of five.
inline QFont SmallFont() { return QFont("Small Fonts", 7); }

// How far row `row` moves, in twips: `start`, and 15 more at `firstStep`
// and at every fifth row after it.
constexpr int BlockOffset(int row, int firstStep, int start) {
  return start + 15 * ((row + 5 - firstStep) / 5);
}

}  // namespace korrimo
