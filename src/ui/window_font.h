#pragma once

#include <QFont>

namespace korrimo {

// The designed windows' own font. Their captions were measured for it: in
// the desktop's larger default font the longer ones outgrow their places.
inline QFont WindowFont() {
  QFont font("MS Sans Serif");
  font.setPointSizeF(7.8);
  return font;
}

}  // namespace korrimo
