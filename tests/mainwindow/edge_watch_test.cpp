/*
 * Checks where the edge button is placed for a pointer at a screen edge, and when the pointer
 * counts as having left it. Place takes pointers in pixels, which scale by 15 twips per pixel;
 * places, the screen and the button are in twips.
 */
#include "mainwindow/edge_watch.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

const QSize kScreen(15360, 11520);  // 1024 x 768 pixels at 15 twips per pixel
const QSize kButton(1056, 336);

std::optional<QPoint> Place(const SettingsRecord& s, QPoint px) {
  return EdgeButtonPlace(s, px, kScreen, 15, 15, kButton);
}

TEST(EdgeWatch, EachChosenEdgeShowsTheButtonOutsideTheCornerBands) {
  SettingsRecord all;
  all.EdgeTop = all.EdgeBottom = all.EdgeLeft = all.EdgeRight = 1;
  struct Case {
    QPoint pointer;
    std::optional<QPoint> place;
  };
  // Each place centres the button on the pointer along the edge and keeps it flush with that edge.
  // For example, 1605 - 528 takes off half of the 1056-twip width, and 810 - 168 takes off half of
  // the 336-twip height.
  const Case cases[] = {
      {{107, 0}, QPoint(1605 - 528, 0)},  // 1605 twips: just inside
      {{106, 0}, std::nullopt},           // 1590 twips: the corner band
      {{917, 0}, QPoint(13755 - 528, 0)},
      {{918, 0}, std::nullopt},
      {{500, 767}, QPoint(7500 - 528, 11520 - 336)},
      {{0, 54}, QPoint(0, 810 - 168)},
      {{0, 53}, std::nullopt},
      {{1023, 400}, QPoint(15360 - 1056, 6000 - 168)},
      {{500, 400}, std::nullopt},  // no edge at all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Place(all, c.pointer), c.place) << c.pointer.x() << "," << c.pointer.y();
  }
}

TEST(EdgeWatch, AnEdgeThatIsNotChosenShowsNothing) {
  SettingsRecord s;
  s.EdgeLeft = 1;
  EXPECT_EQ(Place(s, {500, 0}), std::nullopt);
  EXPECT_EQ(Place(s, {1023, 400}), std::nullopt);
  EXPECT_TRUE(Place(s, {0, 400}).has_value());
  EXPECT_TRUE(TouchesEdge({500, 0}, kScreen, 15, 15));
  EXPECT_FALSE(TouchesEdge({500, 1}, kScreen, 15, 15));
}

// The limits lie 100 twips past the button's sides. 900 = 1000 - 100 and 2156 = 1000 + 1056 + 100
// stay, and one twip further counts as leaving.
TEST(EdgeWatch, TheButtonStaysWhileThePointerIsWithin100Twips) {
  const QRect button(1000, 0, 1056, 336);
  EXPECT_FALSE(PointerLeftEdgeButton({900, 436}, button));
  EXPECT_FALSE(PointerLeftEdgeButton({2156, 100}, button));
  EXPECT_TRUE(PointerLeftEdgeButton({899, 100}, button));
  EXPECT_TRUE(PointerLeftEdgeButton({2157, 100}, button));
  EXPECT_TRUE(PointerLeftEdgeButton({1500, 437}, button));
}

}  // namespace
}  // namespace korrimo
