#include "platform/x11/real_platform.h"
#include "x11_helpers.h"

#include <QApplication>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace korrimo {
namespace {

using test::Eventually;

// The window that Qt docks into an X11 notification area: a top-level
// widget of its own class. Null when there is none.
QWidget* DockedIcon() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && qstrcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0)
      return w;
  }
  return nullptr;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* Connection() {
  return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Where the notification area has put `icon`: inside one of its windows,
// which it has sized the icon to fill. Nothing while the icon is not (yet)
// there.
std::optional<QRect> PlaceInArea(QWidget* icon) {
  xcb_connection_t* c = Connection();
  const auto window = xcb_window_t(icon->winId());
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
  if (!tree || tree->parent == tree->root) return std::nullopt;
  Reply<xcb_get_geometry_reply_t> own(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  Reply<xcb_get_geometry_reply_t> socket(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, tree->parent), nullptr));
  Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, window, tree->root, 0, 0), nullptr));
  if (!own || !socket || !place || own->width != socket->width || own->height != socket->height)
    return std::nullopt;
  return QRect(place->dst_x, place->dst_y, own->width, own->height);
}

bool IconShown() {
  QWidget* icon = DockedIcon();
  return icon != nullptr && PlaceInArea(icon).has_value();
}

// True once the icon has kept one place for half a second. trayer sizes
// and moves its panel after an icon docks, later still on a busy machine,
// and a click aimed at the old place misses the icon.
bool IconSettled() {
  std::optional<QRect> first = PlaceInArea(DockedIcon());
  for (int i = 0; i < 10 && first; ++i) {
    QTest::qWait(50);
    if (PlaceInArea(DockedIcon()) != first) return false;
  }
  return first.has_value();
}

// Clicks the middle of the icon, found by xdotool at the moment it moves
// the pointer, not by an earlier look.
void Click(QWidget* icon, const char* button) {
  const QRect place = PlaceInArea(icon).value_or(QRect());
  ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--window", QString::number(icon->winId()),
                                          QString::number(place.width() / 2),
                                          QString::number(place.height() / 2), "click", button}),
            0);
}

// Runs without a notification area at first (see CMakeLists.txt).
TEST(TrayIconTest, AppearsWhenANotificationAreaStartsLater) {
  RealPlatform platform;
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
  platform.ShowTrayIcon("Dialer");
  QProcess trayer;
  trayer.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request"});
  EXPECT_TRUE(Eventually([] { return QSystemTrayIcon::isSystemTrayAvailable() && IconShown(); }));
  trayer.kill();
  trayer.waitForFinished();
}

// Runs with a notification area from the start (with_xvfb.sh --tray).
class TrayHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    platform.SetTrayHandler([this](TrayClick click) { clicks.push_back(click); });
  }

  RealPlatform platform;
  std::vector<TrayClick> clicks;
};

TEST_F(TrayHostTest, ShowsTheIconAndRemovesIt) {
  platform.ShowTrayIcon("Dialer");
  ASSERT_TRUE(Eventually(IconShown));
  platform.RemoveTrayIcon();
  EXPECT_TRUE(Eventually([] { return DockedIcon() == nullptr; }));
  platform.ShowTrayIcon("Dialer");
  EXPECT_TRUE(Eventually(IconShown));
}

TEST_F(TrayHostTest, LeftAndRightClicksArriveByTheirButtons) {
  platform.ShowTrayIcon("Dialer");
  ASSERT_TRUE(Eventually(IconSettled));
  Click(DockedIcon(), "1");
  ASSERT_TRUE(Eventually([&] { return clicks.size() == 1; }));
  Click(DockedIcon(), "3");
  ASSERT_TRUE(Eventually([&] { return clicks.size() == 2; }));
  EXPECT_EQ(clicks, (std::vector<TrayClick>{TrayClick::Left, TrayClick::Right}));
}

}  // namespace
}  // namespace korrimo
