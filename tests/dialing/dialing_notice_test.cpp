/*
 * Checks DialingNotice's size, position and label on the fake platform's screen, its tick-based
 * timeout and that Escape leaves it open. The timeout tests set the fake ticks and call CheckTime
 * directly, so no real time passes.
 */
#include "dialing/dialing_notice.h"

#include "support/fake_platform.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

TEST(DialingNotice, IsCentredOnTheScreenAndNamesTheNumber) {
  test::FakePlatform platform;  // 15 twips a pixel, screen 19200 x 14400 twips
  DialingNotice form(platform, "1234");

  EXPECT_EQ(form.objectName(), "PhoneForm");
  EXPECT_EQ(form.windowTitle(), " Korrimo");
  EXPECT_EQ(form.size(), QSize(388, 46));
  // 6690 and 6858 twips at 15 twips a pixel give 446 and 457 pixels.
  EXPECT_EQ(form.pos(), QPoint(446, 457));  // (19200 - 5820) / 2, (14400 - 684) / 2 twips
  const auto* label = form.findChild<QLabel*>("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Dialing.....1234");
  EXPECT_EQ(label->alignment(), Qt::AlignCenter);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST(DialingNotice, WaitsFifteenSecondsOfTicksAndEndsWhenTheCounterGoesBack) {
  struct Case {
    std::uint32_t shownAt;
    std::uint32_t now;
    bool stillShown;
  };
  // The window stays up through exactly 15000 ticks after showing and closes at 15001. A count
  // below the start, as in 999 after 1000 or a wrap to 5, ends it, while 0xFFFFFF00 to 0xFFFFFFFF
  // is only 255 ticks.
  const Case cases[] = {
      {1000, 1000, true},
      {1000, 16000, true},
      {1000, 16001, false},
      {1000, 999, false},
      {0xFFFFFF00u, 0xFFFFFFFFu, true},
      {0xFFFFFF00u, 5, false},  // the counter wrapped
  };
  for (const Case& c : cases) {
    test::FakePlatform platform;
    platform.ticks = c.shownAt;
    DialingNotice form(platform, "1");
    form.show();
    platform.ticks = c.now;
    form.CheckTime();
    EXPECT_EQ(form.isVisible(), c.stillShown) << c.shownAt << " " << c.now;
  }
}

TEST(DialingNotice, EscapeDoesNotEndTheWait) {
  test::FakePlatform platform;
  DialingNotice form(platform, "1");
  form.show();
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace korrimo
