#pragma once

#include <QRect>

#include <cmath>

namespace korrimo {

// Layouts are designed in twips; this is the one place they become pixels.
class Twips {
 public:
  Twips(double perPixelX, double perPixelY) : x_(perPixelX), y_(perPixelY) {}

  int X(int twips) const { return int(std::lround(twips / x_)); }
  int Y(int twips) const { return int(std::lround(twips / y_)); }
  int ToTwipsX(int pixels) const { return int(std::lround(pixels * x_)); }
  int ToTwipsY(int pixels) const { return int(std::lround(pixels * y_)); }
  QRect Rect(int left, int top, int width, int height) const {
    return {X(left), Y(top), X(width), Y(height)};
  }
  double PerPixelX() const { return x_; }
  double PerPixelY() const { return y_; }

 private:
  double x_;
  double y_;
};

}  // namespace korrimo
