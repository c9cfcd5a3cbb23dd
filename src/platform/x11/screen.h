#pragma once

#include <QSize>

namespace korrimo {

// Twips per pixel on the primary screen from its logical DPI: 15 at 96 dpi.
double TwipsPerPixelX();
double TwipsPerPixelY();

// The primary screen's size in twips.
QSize ScreenSizeTwips();

}  // namespace korrimo
