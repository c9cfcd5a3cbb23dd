#include "platform/x11/real_platform.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// with_xvfb.sh's screen is 1280 by 1024 pixels, which Qt reckons at 96 dpi.
TEST(ScreenTest, TheScreenIsMeasuredInTwipsAtFifteenPerPixel) {
  RealPlatform platform;
  EXPECT_DOUBLE_EQ(platform.TwipsPerPixelX(), 15);
  EXPECT_DOUBLE_EQ(platform.TwipsPerPixelY(), 15);
  EXPECT_EQ(platform.ScreenSizeTwips(), QSize(1280 * 15, 1024 * 15));
}

TEST(ScreenTest, ThePointerGoesWhereItIsPut) {
  RealPlatform platform;
  for (QPoint p : {QPoint(107, 0), QPoint(0, 0), QPoint(1279, 1023), QPoint(0, 600)}) {
    platform.SetCursorPosPixels(p);
    EXPECT_EQ(platform.CursorPosPixels(), p);
  }
}

}  // namespace
}  // namespace korrimo
