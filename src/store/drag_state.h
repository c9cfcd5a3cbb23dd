#pragma once

#include <cstdint>

namespace korrimo {

// The one drag of the program. Every window that starts drags shares the
// press point and the button; the rest belongs to the main window.
struct DragState {
  std::int16_t button = 0;  // 1 left, 2 right, 4 middle
  float x = 0;              // press point, twips, relative to the pressed control
  float y = 0;
  std::int16_t source = 0;  // 1..3 a contact of that column; 11..13 that column's header
  std::int16_t sourceSlot = 0;
  std::int16_t targetColumn = 0;
  std::int16_t targetSlot = 0;
};

}  // namespace korrimo
