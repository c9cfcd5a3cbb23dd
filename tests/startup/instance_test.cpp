#include "startup/instance.h"

#include "mainwindow/clock_text.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

QDateTime At(int y, int mo, int d, int h, int mi) { return {QDate(y, mo, d), QTime(h, mi, 30)}; }

TEST(CheckInstance, ATurnedAwayCopyBringsTheRunningOneForwardByEitherCaption) {
  const QDateTime now = At(2026, 12, 11, 10, 0);
  for (const QString& running : {CaptionText(now), PreviousMinuteCaption(now)}) {
    test::FakePlatform platform;
    platform.claimGranted = false;
    platform.windowsByTitle[running] = 77;
    EXPECT_THROW(CheckInstance(platform, now), test::ProgramEnded);
    EXPECT_EQ(platform.shownInFront, std::vector<WindowId>{77});
  }
  // The claim decides: a window with the caption (another user's copy on
  // the same display) does not keep this user's copy from starting.
  test::FakePlatform alone;
  alone.windowsByTitle[CaptionText(now)] = 5;
  EXPECT_EQ(CheckInstance(alone, now), CaptionText(now));
  EXPECT_TRUE(alone.shownInFront.empty());
}

}  // namespace
}  // namespace korrimo
