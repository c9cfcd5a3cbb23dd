#include "platform/x11/real_platform.h"
#include "x11_helpers.h"
#include "x_client.h"

#include <QLineEdit>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::Eventually;
using test::ShowActive;
using test::XClient;

class WindowManagerTest : public ::testing::Test {
 protected:
  WindowId Id(QWidget& w) { return w.winId(); }

  RealPlatform platform;
  XClient other;
};

TEST_F(WindowManagerTest, ForegroundFollowsActivation) {
  QWidget a;
  QWidget b;
  ASSERT_TRUE(ShowActive(a));
  ASSERT_TRUE(ShowActive(b));
  const xcb_window_t foreign = other.CreateWindow();
  other.Map(foreign);
  ASSERT_TRUE(Eventually([&] { return other.Managed(foreign); }));
  // The call only asks; the window manager's answer shows a moment later.
  for (WindowId w : {Id(a), WindowId(foreign), Id(b)}) {
    platform.SetForegroundWindow(w);
    EXPECT_TRUE(Eventually([&] { return platform.ForegroundWindow() == w; }));
  }
  EXPECT_TRUE(Eventually([&] { return b.isActiveWindow(); }));
}

// The activation of the program's hidden main window: shown, kept above for
// a moment, made the foreground window, and asked about at once.
TEST_F(WindowManagerTest, AWindowJustShownIsTheForegroundRightAfterActivation) {
  QWidget other;
  ASSERT_TRUE(ShowActive(other));
  QWidget window;
  ASSERT_TRUE(ShowActive(window));
  window.setWindowState(Qt::WindowMinimized);
  window.hide();
  ASSERT_TRUE(ShowActive(other));

  window.showNormal();
  platform.SetTopmost(Id(window), true);
  // Asked again while waiting, as the activation does: a window shown a
  // moment ago may not be managed when the first request arrives.
  EXPECT_TRUE(Eventually([&] {
    platform.SetForegroundWindow(Id(window));
    return platform.ForegroundWindow() == Id(window);
  }));
  platform.SetTopmost(Id(window), false);
  EXPECT_TRUE(Eventually([&] { return window.isActiveWindow(); }));
}

// A hidden window cannot be made active: the foreground stays where it was,
// so the caller sees the failure.
TEST_F(WindowManagerTest, ARefusedActivationLeavesTheForegroundAsItWas) {
  QWidget shown;
  ASSERT_TRUE(ShowActive(shown));
  ASSERT_TRUE(Eventually([&] { return platform.ForegroundWindow() == Id(shown); }));
  QWidget hidden;
  hidden.winId();
  platform.SetForegroundWindow(Id(hidden));
  EXPECT_EQ(platform.ForegroundWindow(), Id(shown));
  EXPECT_FALSE(hidden.isVisible());
}

TEST_F(WindowManagerTest, TellsTheFrameOfAWindowBeforeAndAfterItIsShown) {
  QWidget window;
  window.resize(200, 100);
  // Never shown: the window manager is asked what it will put around it.
  const QMargins before = platform.FrameMargins(Id(window));
  EXPECT_GT(before.top(), 0);
  ASSERT_TRUE(ShowActive(window));
  ASSERT_TRUE(Eventually([&] { return window.frameGeometry() != window.geometry(); }));
  EXPECT_EQ(platform.FrameMargins(Id(window)), before);
  EXPECT_EQ(window.frameGeometry(), window.geometry().marginsAdded(before));
}

TEST_F(WindowManagerTest, ShowsAHiddenWindowOfThisProgramNormalAndInFront) {
  QWidget other;
  ASSERT_TRUE(ShowActive(other));
  QWidget window;
  window.setWindowTitle(" Korrimo          hidden");
  ASSERT_TRUE(ShowActive(window));
  // Minimising hides the program's main window, as it does in the program.
  window.setWindowState(Qt::WindowMinimized);
  window.hide();
  ASSERT_TRUE(ShowActive(other));

  platform.ShowNormalInFront(Id(window));
  // Carried out when the request comes back from the X server.
  ASSERT_TRUE(Eventually([&] {
    return window.isVisible() && window.windowState() == Qt::WindowNoState &&
           window.isActiveWindow() && platform.ForegroundWindow() == Id(window);
  }));
  EXPECT_FALSE(other.isActiveWindow());
}

// The case a second start relies on: the first copy's main window is
// hidden, and only that copy can show it again.
TEST_F(WindowManagerTest, ShowsAHiddenWindowOfAnotherCopyNormalAndInFront) {
  const QString title = " Korrimo          the other copy";
  QProcess copy;
  copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  copy.start(KORRIMO_COPY_HELPER, {title});
  QByteArray said;
  auto saidSoFar = [&](const char* line) {
    said += copy.readAllStandardOutput();
    return said.contains(line);
  };
  ASSERT_TRUE(Eventually([&] { return saidSoFar("hidden\n"); })) << said.toStdString();
  const WindowId window = platform.FindTopLevelWindow(title);
  ASSERT_NE(window, 0u);

  platform.ShowNormalInFront(window);
  EXPECT_TRUE(Eventually([&] { return saidSoFar("shown normal active\n"); })) << said.toStdString();
  EXPECT_TRUE(Eventually([&] { return platform.ForegroundWindow() == window; }));
  copy.kill();
  copy.waitForFinished();
}

TEST_F(WindowManagerTest, TopmostSetsAndClearsTheAboveState) {
  QWidget window;
  ASSERT_TRUE(ShowActive(window));
  const xcb_window_t id = Id(window);
  platform.SetTopmost(id, true);
  EXPECT_TRUE(
      Eventually([&] { return other.HasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }));
  platform.SetTopmost(id, false);
  EXPECT_TRUE(
      Eventually([&] { return !other.HasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }));
}

TEST_F(WindowManagerTest, TopmostBeforeMappingHoldsOnceMapped) {
  const xcb_window_t window = other.CreateWindow();
  platform.SetTopmost(window, true);
  EXPECT_TRUE(
      Eventually([&] { return other.HasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"); }));
  other.Map(window);
  ASSERT_TRUE(Eventually([&] { return other.Managed(window); }));
  EXPECT_TRUE(other.HasAtom(window, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
}

}  // namespace
}  // namespace korrimo
