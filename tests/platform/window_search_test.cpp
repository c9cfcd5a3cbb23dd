/*
 * Tests FindTopLevelWindow and FindOtherTopLevelWindow, which look up a top-level window by exact
 * title and give 0 when nothing matches. Some windows come from this process as QWidgets. Others
 * come from a second X connection through XClient, and may be shown, hidden or never mapped. Their
 * titles are set in _NET_WM_NAME or WM_NAME, as STRING or UTF8_STRING.
 */
#include "platform/x11/real_platform.h"
#include "x11_helpers.h"
#include "x_client.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::Eventually;
using test::XClient;

class WindowSearchTest : public ::testing::Test {
 protected:
  // Titles like the program's, with a leading blank and ten blanks inside;
  // each test has its own, as windows of a closed connection may linger
  // for a moment.
  const QString kTitle = QString(" Korrimo          %1  11th Dec 26   10:35")
                             .arg(::testing::UnitTest::GetInstance()->current_test_info()->name());
  // kTitle is initialised before these members, because it is declared first and reads only the
  // current test's name.
  RealPlatform platform;
  XClient other;
};

TEST_F(WindowSearchTest, FindsAShownWindowInsideItsFrame) {
  QWidget window;
  window.setWindowTitle(kTitle);
  ASSERT_TRUE(test::ShowActive(window));
  // Once shown, the window sits inside the window manager's frame; the search still returns the
  // client window's own id.
  EXPECT_EQ(platform.FindTopLevelWindow(kTitle), window.winId());
  // The only window with this title is excluded, so nothing is left to match.
  EXPECT_EQ(platform.FindOtherTopLevelWindow(kTitle, window.winId()), 0u);
  QWidget twin;
  twin.setWindowTitle(kTitle);
  ASSERT_TRUE(test::ShowActive(twin));
  // With a second window of the same title, the excluded one is skipped and the twin is returned.
  EXPECT_EQ(platform.FindOtherTopLevelWindow(kTitle, window.winId()), twin.winId());
}

TEST_F(WindowSearchTest, FindsAHiddenWindow) {
  QWidget window;
  window.setWindowTitle(kTitle);
  ASSERT_TRUE(test::ShowActive(window));
  window.hide();
  // Hidden, the window is withdrawn and handed back to the root.
  ASSERT_TRUE(Eventually([&] { return platform.FindTopLevelWindow(kTitle) == window.winId(); }));
}

TEST_F(WindowSearchTest, FindsAWindowThatWasNeverShown) {
  const xcb_window_t window = other.CreateWindow();
  other.SetText(window, "_NET_WM_NAME", "UTF8_STRING", kTitle.toUtf8());
  // Never mapped and never managed, the window is still found by its title alone.
  EXPECT_EQ(platform.FindTopLevelWindow(kTitle), window);
}

TEST_F(WindowSearchTest, MatchesOnlyTheExactTitle) {
  const xcb_window_t window = other.CreateWindow();
  other.SetText(window, "_NET_WM_NAME", "UTF8_STRING", kTitle.toUtf8());
  other.Map(window);
  ASSERT_EQ(platform.FindTopLevelWindow(kTitle), window);
  for (const QString& title :
       {kTitle.chopped(1), kTitle + ".", kTitle.mid(1), kTitle.toUpper(), QString(" Korrimo")}) {
    EXPECT_EQ(platform.FindTopLevelWindow(title), 0u) << title.toStdString();
  }
}

TEST_F(WindowSearchTest, ReadsTheLegacyTitleWhenThereIsNoOther) {
  const xcb_window_t latin1 = other.CreateWindow();
  // A STRING-typed WM_NAME holds single bytes, which the search converts to match the QString it
  // is given.
  other.SetText(latin1, "WM_NAME", "STRING", QByteArray("Caf\xe9 list"));
  const xcb_window_t utf8 = other.CreateWindow();
  // WM_NAME may also be typed UTF8_STRING, and is then read as UTF-8.
  other.SetText(utf8, "WM_NAME", "UTF8_STRING", QString("Telefon ☎").toUtf8());
  EXPECT_EQ(platform.FindTopLevelWindow(QString("Café list")), latin1);
  EXPECT_EQ(platform.FindTopLevelWindow(QString("Telefon ☎")), utf8);
}

TEST_F(WindowSearchTest, PrefersTheModernTitle) {
  const xcb_window_t window = other.CreateWindow();
  other.SetText(window, "_NET_WM_NAME", "UTF8_STRING", QString("Zoë's numbers").toUtf8());
  // The legacy title differs, so a match on it would show that WM_NAME was read although
  // _NET_WM_NAME is set.
  other.SetText(window, "WM_NAME", "STRING", QByteArray("Zo?'s numbers"));
  EXPECT_EQ(platform.FindTopLevelWindow(QString("Zoë's numbers")), window);
  EXPECT_EQ(platform.FindTopLevelWindow(QString("Zo?'s numbers")), 0u);
}

TEST_F(WindowSearchTest, FindsNothingForAnUnknownOrEmptyTitle) {
  EXPECT_EQ(platform.FindTopLevelWindow(" Korrimo          no such minute"), 0u);
  // An empty title matches nothing, even though some windows have no title at all.
  EXPECT_EQ(platform.FindTopLevelWindow(""), 0u);
}

}  // namespace
}  // namespace korrimo
