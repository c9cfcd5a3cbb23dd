#pragma once

#include <array>
#include <cstdint>

namespace korrimo {

// The 15 highlight colours, 0x00BBGGRR, in the order of the colour buttons.
inline constexpr std::array<std::int32_t, 15> HighlightPalette = {
    0x00FFFFFF, 0x00C0C0FF, 0x00C0E0FF, 0x00C0FFC0, 0x00C0C0C0, 0x008080FF, 0x0080FFFF, 0x0080FF80,
    0x00808080, 0x000000FF, 0x0000FFFF, 0x0000FF00, 0x00FFFFC0, 0x00FF8080, 0x00FF0000};

// 1 when `colour` is one of the palette's, else 0.
constexpr std::int16_t InPalette(std::int32_t colour) {
  for (std::int32_t c : HighlightPalette) {
    if (c == colour) return 1;
  }
  return 0;
}

// The colour to show: the stored one if the palette has it, else `fallback`.
constexpr std::int32_t ShownColour(std::int32_t stored, std::int32_t fallback) {
  return InPalette(stored) ? stored : fallback;
}

}  // namespace korrimo
