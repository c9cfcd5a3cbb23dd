#include "mainwindow/edit_fixture.h"

#include "mainwindow/clock_text.h"
#include "store/settings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gmock/gmock.h>

namespace korrimo {
namespace {

class ActivationTest : public test::EditFixture {
 protected:
  static constexpr WindowId kOther = 4242;
  // One run of the activation timer, with every look at the window
  // manager's answer that it schedules.
  void RunActivation() {
    Window().TimerHookRun();
    while (Window().WaitingForActivation()) Window().TimerActivateRun();
  }
};

TEST_F(ActivationTest, AHiddenWindowIsBroughtForwardWithTheTopmostTrick) {
  Window().Minimise();
  platform.foreground = kOther;
  Window().TimerHookRun();
  EXPECT_TRUE(Window().IsNormalState());
  EXPECT_EQ(platform.foreground, Window().Id());
  const std::vector<std::pair<WindowId, bool>> topmost = {{Window().Id(), true},
                                                          {Window().Id(), false}};
  EXPECT_EQ(platform.topmostCalls, topmost);
  EXPECT_EQ(state.LastForeground, Window().Id());
  EXPECT_TRUE(platform.sentFunctionKeys.empty());
}

TEST_F(ActivationTest, ARefusedActivationRepeatsTheKeyAtMostFiveTimes) {
  Window().Minimise();
  platform.foreground = kOther;
  platform.refuseForegroundWith = kOther;
  for (int run = 0; run < 8; ++run) RunActivation();
  EXPECT_EQ(platform.sentFunctionKeys, std::vector<int>(5, 5));
  EXPECT_TRUE(Window().isVisible());  // shown, though not in front

  platform.refuseForegroundWith = 0;  // a success resets the count
  RunActivation();
  platform.refuseForegroundWith = kOther;
  platform.foreground = kOther;
  RunActivation();
  EXPECT_EQ(platform.sentFunctionKeys.size(), 6u);

  state.settings.HotKeyChoice = 1;
  platform.foreground = kOther;
  Window().Minimise();
  RunActivation();
  RunActivation();
  EXPECT_EQ(platform.sentFunctionKeys.size(), 6u);  // no key to repeat
}

TEST_F(ActivationTest, InFrontTheKeyOrASecondTrayClickHides) {
  struct Case {
    const char* what;
    bool mainInFront;  // else another program's window
    bool trayClick;
    bool hides;
  };
  const Case cases[] = {
      {"key while in front", true, false, true},
      {"second tray click while in front", true, true, true},
      {"key while another program is in front", false, false, false},
  };
  for (const Case& c : cases) {
    Window().ShowNormalState();
    platform.foreground = c.mainInFront ? Window().Id() : kOther;
    state.LastForeground = c.mainInFront ? Window().Id() : kOther;
    if (c.trayClick) Window().TrayMessage(514);
    RunActivation();
    EXPECT_EQ(!Window().isVisible(), c.hides) << c.what;
    if (!c.hides) {
      EXPECT_EQ(platform.foreground, Window().Id()) << c.what;
    }
  }
}

TEST_F(ActivationTest, WithNoWindowInFrontTheKeyBringsTheWindowForwardAndLeavesItThere) {
  // Just after login, or with every window minimised: nothing is in front,
  // and the icon was never clicked.
  Window().Minimise();
  platform.foreground = 0;
  RunActivation();
  ASSERT_TRUE(Window().isVisible());
  ASSERT_EQ(state.LastForeground, Window().Id());
  // The key again (or its repetition) before the window manager has put the
  // window in front: "no window" is not the window the icon was clicked over.
  platform.foreground = 0;
  RunActivation();
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(platform.foreground, Window().Id());
}

TEST_F(ActivationTest, TheWindowManagersLateAnswerIsAwaitedWithoutBlocking) {
  Window().Minimise();
  platform.foreground = kOther;
  platform.foregroundDelay = 3;  // granted, but seen only a few looks later
  Window().TimerHookRun();
  EXPECT_TRUE(Window().WaitingForActivation());  // returned before the answer
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().WaitingForActivation(); }));
  EXPECT_EQ(platform.foreground, Window().Id());
  EXPECT_EQ(state.LastForeground, Window().Id());
  EXPECT_TRUE(platform.sentFunctionKeys.empty());  // no retry for a late success
  const std::vector<std::pair<WindowId, bool>> topmost = {{Window().Id(), true},
                                                          {Window().Id(), false}};
  EXPECT_EQ(platform.topmostCalls, topmost);
}

TEST_F(ActivationTest, TheEdgeButtonBringsAWindowBehindOthersToTheFront) {
  state.settings.EdgeTop = 1;
  Window().ShowNormalState();
  platform.foreground = kOther;  // shown, but behind another program's window
  platform.cursor = {640, 0};
  Window().TimerEdgeRun();
  QPushButton* winBtn = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "EdgeForm" && w->isVisible())
      winBtn = w->findChild<QPushButton*>("WinBtn");
  }
  ASSERT_TRUE(winBtn);
  platform.topmostCalls.clear();
  QTest::mouseClick(winBtn, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().WaitingForActivation(); }));
  EXPECT_EQ(platform.foreground, Window().Id());
  ASSERT_FALSE(platform.topmostCalls.empty());
  EXPECT_EQ(platform.topmostCalls.front(), std::make_pair(Window().Id(), true));
}

TEST_F(ActivationTest, WhileTheEditorIsOpenTheIconAndTheKeyDoNothing) {
  Window().ShowNormalState();
  Window().hide();  // as while the contact editor is open
  state.EditorOpen = true;
  platform.foreground = kOther;
  state.LastForeground = Window().Id();
  Window().TrayMessage(514);
  RunActivation();
  platform.keyHandler(false);
  RunActivation();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_TRUE(Window().IsNormalState());
  EXPECT_EQ(platform.foreground, kOther);
  EXPECT_TRUE(platform.topmostCalls.empty());
}

TEST_F(ActivationTest, TheKeyDoesNothingWhileAnotherWindowOfTheProgramIsInFront) {
  Window().ShowNormalState();
  Window().hide();  // as while the contact editor is open
  QWidget editor;
  editor.show();
  platform.foreground = WindowId(editor.winId());
  RunActivation();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(platform.foreground, WindowId(editor.winId()));
}

TEST_F(ActivationTest, TheHookAndTheTrayIconStartTheActivation) {
  Window().Minimise();
  Window().ConfigureHook();
  EXPECT_EQ(platform.watchedKey, 116);
  platform.keyHandler(true);
  platform.keyHandler(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isVisible(); }));
  Window().Minimise();
  platform.trayHandler(514);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isVisible(); }));
  state.settings.HotKeyChoice = 1;
  Window().ConfigureHook();
  EXPECT_EQ(platform.watchedKey, 0);
}

TEST_F(ActivationTest, TrayMenuCloseRemovesTheIconAndTheClockEndsTheProgram) {
  platform.trayShown = true;
  Window().TrayMessage(517);
  auto* menu = Window().findChild<QMenu*>("mnuPopup");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  menu->findChild<QAction*>("mnuClose")->trigger();
  EXPECT_FALSE(platform.trayShown);
  EXPECT_TRUE(state.QuitRequested);
  bool editorClosed = false;
  state.EditorOpen = true;
  Window().SetEditorCloser([&] { editorClosed = true; });
  EXPECT_THROW(Window().Timer1Tick(), test::ProgramEnded);
  EXPECT_TRUE(editorClosed);
}

TEST_F(ActivationTest, AMovedWindowSavesTheCornerOfItsFrame) {
  platform.frameMargins = {4, 22, 4, 4};
  Window().ShowNormalState();
  Window().PlaceFrame({600, 300});
  EXPECT_EQ(Window().geometry().topLeft(), QPoint(40 + 4, 20 + 22));
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.settings.WindowLeft == 600; }));
  SettingsRecord saved = DecodeSettings(dir.read("Dial.ini"));
  EXPECT_EQ(saved.WindowLeft, 600);
  EXPECT_EQ(saved.WindowTop, 300);
  EXPECT_EQ(Window().FramePositionTwips(), QPoint(600, 300));

  Window().Minimise();
  Window().PlaceFrame({1200, 1200});
  QTest::qWait(0);
  EXPECT_EQ(DecodeSettings(dir.read("Dial.ini")).WindowLeft, 600);  // hidden: not saved
}

TEST_F(ActivationTest, InItsFirstMinuteACopyEndsWhenItFindsADuplicate) {
  const QString title = Window().windowTitle();
  Window().Timer1Tick();
  platform.windowsByTitle[Window().windowTitle()] = Window().Id();  // our own: no duplicate
  Window().Timer1Tick();
  platform.windowsByTitle[Window().windowTitle()] = 99;
  EXPECT_THROW(Window().Timer1Tick(), test::ProgramEnded);
}

TEST_F(ActivationTest, HiddenInTheTrayTheClockWakesOnlyWhenTheMinuteTurns) {
  Window().ShowNormalState();
  EXPECT_EQ(Window().NextClockTickMs(), 1000);
  for (int tick = 0; tick < 60; ++tick) Window().Timer1Tick();
  EXPECT_EQ(Window().NextClockTickMs(), 1000);  // shown: follows the foreground
  platform.windowsByTitle[Window().windowTitle()] = 99;
  Window().Timer1Tick();  // past its first minute a copy looks for no duplicate

  Window().Minimise();
  const QTime now = QTime::currentTime();
  const int next = Window().NextClockTickMs();
  EXPECT_GT(next, 0);
  EXPECT_LE(next, 60020);
  EXPECT_NEAR((now.second() * 1000 + now.msec() + next) % 60000, 20, 50);
}

TEST_F(ActivationTest, HiddenInTheTrayTheClockAsksNothingOfTheDisplay) {
  Window().ShowNormalState();
  platform.foreground = 4242;
  Window().Timer1Tick();
  EXPECT_EQ(state.LastForeground, 4242u);
  Window().Minimise();
  platform.foreground = 77;
  Window().Timer1Tick();
  EXPECT_EQ(state.LastForeground, 4242u);
}

TEST_F(ActivationTest, TheClockShowsTheTimeFromItsFirstTick) {
  Window();
  Window().Timer1Tick();
  const QDateTime now = QDateTime::currentDateTime();  // the minute may just have turned
  EXPECT_THAT(Window().windowTitle(),
              ::testing::AnyOf(CaptionText(now), PreviousMinuteCaption(now)));
}

}  // namespace
}  // namespace korrimo
