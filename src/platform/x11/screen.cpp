#include "platform/x11/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace korrimo {

namespace {

constexpr double kTwipsPerInch = 1440;
// 96 dpi, for the moment before a screen exists.
constexpr double kDefaultTwipsPerPixel = 15;

double PerPixel(double dotsPerInch) {
  return dotsPerInch > 0 ? kTwipsPerInch / dotsPerInch : kDefaultTwipsPerPixel;
}

}  // namespace

double TwipsPerPixelX() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? PerPixel(screen->logicalDotsPerInchX()) : kDefaultTwipsPerPixel;
}

double TwipsPerPixelY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? PerPixel(screen->logicalDotsPerInchY()) : kDefaultTwipsPerPixel;
}

QSize ScreenSizeTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QSize pixels = screen->geometry().size();
  return {int(std::lround(pixels.width() * TwipsPerPixelX())),
          int(std::lround(pixels.height() * TwipsPerPixelY()))};
}

}  // namespace korrimo
