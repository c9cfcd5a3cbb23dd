#include "platform/x11/function_key.h"
#include "platform/x11/real_platform.h"
#include "x11_helpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korrimo {
namespace {

using test::Eventually;

constexpr int kF5 = 116;
constexpr int kF6 = 117;

// Records the function keys that reach a widget.
class KeyRecorder : public QObject {
 public:
  std::vector<int> keys;  // F<n> as n

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key >= Qt::Key_F1 && key <= Qt::Key_F12) keys.push_back(key - Qt::Key_F1 + 1);
    }
    return false;
  }
};

class FunctionKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit.installEventFilter(&focused);
    ASSERT_TRUE(test::ShowActive(edit));
    edit.setFocus();
    platform.SetFunctionKeyHandler([this](bool pressed) { reports.push_back(pressed); });
  }

  // Types F<n> as another program would and waits until `widget` has seen
  // F<barrier>: X delivers keys in order, so whatever F<n> did has happened
  // by then.
  void Type(int n, int barrier) {
    ASSERT_TRUE(Focused(barrier));
    platform.SendFunctionKey(n);
    const std::size_t seen = focused.keys.size();
    platform.SendFunctionKey(barrier);
    ASSERT_TRUE(
        Eventually([&] { return focused.keys.size() > seen && focused.keys.back() == barrier; }));
    // A release is reported once it cannot be a repeat any more: on a
    // server without detectable repeats that is a timer's while later.
    ASSERT_TRUE(Eventually([&] { return reports.empty() || !reports.back(); }));
  }

  // The window manager may still move the focus when an earlier test's
  // window goes: the window asks again until `barrier` reaches it, and that
  // key is then forgotten.
  bool Focused(int barrier) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      const std::size_t seen = focused.keys.size();
      edit.activateWindow();
      edit.setFocus();
      platform.SendFunctionKey(barrier);
      if (QTest::qWaitFor([&] { return focused.keys.size() > seen; }, 1000)) {
        focused.keys.pop_back();
        return true;
      }
    }
    return false;
  }

  static void Tool(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute("xdotool", arguments), 0);
  }

  RealPlatform platform;
  QLineEdit edit;
  KeyRecorder focused;
  std::vector<bool> reports;
};

TEST_F(FunctionKeyTest, TheWatchedKeyReachesOnlyTheHandler) {
  platform.WatchFunctionKey(kF5);
  Type(5, 7);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  EXPECT_EQ(focused.keys, (std::vector<int>{7}));
}

// The handler sees what the Windows hook reports for a held key: presses
// while it is held, one release after. The server sends it so (detectable
// auto-repeat, which the test server has) or, without that, as release and
// press pairs, which the watch tells apart by waiting.
TEST_F(FunctionKeyTest, AHeldKeyRepeatsItsPressOnly) {
  x11::XConnection x;
  for (const auto detection : {x11::RepeatDetection::Server, x11::RepeatDetection::Timed}) {
    x11::FunctionKeyWatch watch(x, detection);
    EXPECT_EQ(watch.DetectsRepeats(), detection == x11::RepeatDetection::Server);
    reports.clear();
    focused.keys.clear();
    watch.SetHandler([this](bool pressed) { reports.push_back(pressed); });
    watch.Watch(kF5);
    Tool({"keydown", "F5"});
    ASSERT_TRUE(Eventually([&] { return reports.size() >= 3; }));
    Tool({"keyup", "F5"});
    Type(6, 7);
    ASSERT_FALSE(reports.back());
    EXPECT_EQ(std::count(reports.begin(), reports.end(), false), 1);
    EXPECT_EQ(focused.keys, (std::vector<int>{6, 7}));
  }
}

TEST_F(FunctionKeyTest, OtherKeysPassByTheHandler) {
  platform.WatchFunctionKey(kF5);
  Type(6, 7);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(focused.keys, (std::vector<int>{6, 7}));
}

TEST_F(FunctionKeyTest, NumLockAndCapsLockDoNotMatter) {
  platform.WatchFunctionKey(kF5);
  Tool({"key", "Caps_Lock"});
  Type(5, 7);
  Tool({"key", "Num_Lock"});
  Type(5, 7);
  Tool({"key", "Caps_Lock"});
  Type(5, 7);
  Tool({"key", "Num_Lock"});
  EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(focused.keys, (std::vector<int>{7, 7, 7}));
}

TEST_F(FunctionKeyTest, StoppingOrChangingTheKeyLetsItThroughAgain) {
  platform.WatchFunctionKey(kF5);
  platform.WatchFunctionKey(kF6);
  Type(5, 7);
  Type(6, 7);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  platform.WatchFunctionKey(0);
  Type(5, 7);
  Type(6, 7);
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(focused.keys, (std::vector<int>{5, 7, 7, 5, 7, 6, 7}));
}

TEST_F(FunctionKeyTest, EveryFunctionKeyFromF2ToF12CanBeWatched) {
  for (int n = 2; n <= 12; ++n) {
    platform.WatchFunctionKey(n + 111);
    reports.clear();
    Type(n, n == 2 ? 3 : 2);
    EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "F" << n;
  }
  // Only the unwatched barrier keys reached the focused window.
  for (int key : focused.keys) EXPECT_TRUE(key == 2 || key == 3) << "F" << key;
}

TEST_F(FunctionKeyTest, TheGrabEndsWithThePlatform) {
  {
    RealPlatform second;
    second.WatchFunctionKey(kF5);
  }
  Type(5, 7);
  EXPECT_EQ(focused.keys, (std::vector<int>{5, 7}));
}

}  // namespace
}  // namespace korrimo
