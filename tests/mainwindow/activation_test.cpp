#include "mainwindow/main_window_fixture.h"

#include "mainwindow/clock_text.h"
#include "store/settings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

namespace korrimo {
namespace {

class ActivationTest : public test::MainWindowFixture {
 protected:
  static constexpr WindowId kOther = 4242;
  // One run of the activation timer, with every look at the window
  // manager's answer that it schedules.
  void RunActivation() {
    Resident().ActOnFunctionKey();
    while (Resident().WaitingForActivation()) Resident().PollActivation();
  }
  // The screen-edge button, when it is shown.
  static QWidget* EdgeButton() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "EdgeForm" && w->isVisible()) return w;
    }
    return nullptr;
  }
};

TEST_F(ActivationTest, AHiddenWindowIsBroughtForwardWithTheTopmostTrick) {
  Window().Minimise();
  platform.foreground = kOther;
  Resident().ActOnFunctionKey();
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
    if (c.trayClick) Resident().TrayMessage(TrayClick::Left);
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
  Resident().ActOnFunctionKey();
  EXPECT_TRUE(Resident().WaitingForActivation());  // returned before the answer
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Resident().WaitingForActivation(); }));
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
  Resident().PollEdges();
  ASSERT_TRUE(EdgeButton());
  auto* winBtn = EdgeButton()->findChild<QPushButton*>("WinBtn");
  ASSERT_TRUE(winBtn);
  platform.topmostCalls.clear();
  QTest::mouseClick(winBtn, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Resident().WaitingForActivation(); }));
  EXPECT_EQ(platform.foreground, Window().Id());
  ASSERT_FALSE(platform.topmostCalls.empty());
  EXPECT_EQ(platform.topmostCalls.front(), std::make_pair(Window().Id(), true));
}

// The window manager may minimise the editor, which has no tray icon of its
// own: the icon and the key bring it back, and the main window stays hidden.
TEST_F(ActivationTest, WhileTheEditorIsOpenTheIconAndTheKeyBringTheEditorBack) {
  Window().ShowNormalState();
  Window().hide();  // as while the contact editor is open
  QDialog editor(&Window());
  editor.show();
  state.EditorOpen = true;
  const WindowId editorId = WindowId(editor.winId());
  for (const bool trayClick : {true, false}) {
    editor.setWindowState(Qt::WindowMinimized);
    platform.foreground = kOther;
    state.LastForeground = Window().Id();
    platform.topmostCalls.clear();
    if (trayClick) Resident().TrayMessage(TrayClick::Left);
    RunActivation();
    EXPECT_FALSE(editor.isMinimized()) << trayClick;
    EXPECT_EQ(platform.foreground, editorId) << trayClick;
    const std::vector<std::pair<WindowId, bool>> topmost = {{editorId, true}, {editorId, false}};
    EXPECT_EQ(platform.topmostCalls, topmost) << trayClick;
    EXPECT_FALSE(Window().isVisible()) << trayClick;
    EXPECT_TRUE(Window().IsNormalState()) << trayClick;
  }
  platform.topmostCalls.clear();
  RunActivation();  // the editor in front: the key does nothing
  EXPECT_EQ(platform.foreground, editorId);
  EXPECT_TRUE(platform.topmostCalls.empty());
  EXPECT_FALSE(Window().isVisible());
}

// Openbox minimises the main window along with a dialog over it: both come
// back when the program is activated, or shown by another copy.
TEST_F(ActivationTest, ADialogMinimisedWithTheWindowComesBackWithIt) {
  for (const bool byAnotherCopy : {false, true}) {
    Window().ShowNormalState();
    QDialog options(&Window());
    options.setWindowModality(Qt::WindowModal);
    options.open();
    options.setWindowState(Qt::WindowMinimized);
    Window().Minimise();
    platform.foreground = kOther;
    if (byAnotherCopy) {
      Window().showNormal();
    } else {
      RunActivation();
      EXPECT_EQ(platform.foreground, WindowId(options.winId()));
    }
    EXPECT_TRUE(Window().isVisible()) << byAnotherCopy;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !options.isMinimized(); }, 30000)) << byAnotherCopy;
    EXPECT_TRUE(options.isVisible()) << byAnotherCopy;
  }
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
  Resident().ConfigureHook();
  EXPECT_EQ(platform.watchedKey, 116);
  platform.keyHandler(true);
  platform.keyHandler(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isVisible(); }));
  Window().Minimise();
  platform.trayHandler(TrayClick::Left);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isVisible(); }));
  state.settings.HotKeyChoice = 1;
  Resident().ConfigureHook();
  EXPECT_EQ(platform.watchedKey, 0);
}

TEST_F(ActivationTest, TrayMenuCloseRemovesTheIconAndTheClockEndsTheProgram) {
  platform.trayShown = true;
  Resident().TrayMessage(TrayClick::Right);
  auto* menu = Window().findChild<QMenu*>("mnuPopup");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  menu->findChild<QAction*>("mnuClose")->trigger();
  EXPECT_FALSE(platform.trayShown);
  EXPECT_TRUE(state.QuitRequested);
  QSignalSpy closeEditor(&Resident(), &Residency::EditorCloseRequested);
  EXPECT_THROW(Resident().ClockTick(), test::ProgramEnded);
  EXPECT_EQ(closeEditor.count(), 0);  // no editor open
  state.EditorOpen = true;
  EXPECT_THROW(Resident().ClockTick(), test::ProgramEnded);
  EXPECT_EQ(closeEditor.count(), 1);
}

// The first start places the window centred before it shows it: that place
// is saved as a moved window's is, and the next start shows it there.
TEST_F(ActivationTest, AWindowPlacedBeforeItIsShownSavesItsPlaceOnceShown) {
  platform.frameMargins = {4, 22, 4, 4};
  Window().PlaceFrame({6000, 4500});
  Window().ShowNormalState();
  ASSERT_TRUE(QTest::qWaitFor([&] { return state.settings.WindowLeft == 6000; }, 30000));
  const SettingsRecord saved = DecodeSettings(dir.read("Dial.ini"));
  EXPECT_EQ(saved.WindowLeft, 6000);
  EXPECT_EQ(saved.WindowTop, 4500);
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

// Hidden in the tray the clock ticks once a minute: the edge watcher, which
// stops at a touch, starts again by itself, without the clock.
TEST_F(ActivationTest, TheEdgeWatcherWatchesAgainSoonAfterATouch) {
  state.settings.EdgeTop = 1;
  platform.cursor = {500, 400};
  Window().Minimise();
  for (int touch = 0; touch < 2; ++touch) {
    platform.cursor = {640, 0};
    ASSERT_TRUE(QTest::qWaitFor([] { return EdgeButton() != nullptr; }, 30000)) << touch;
    platform.cursor = {500, 400};
    ASSERT_TRUE(QTest::qWaitFor([] { return EdgeButton() == nullptr; }, 30000)) << touch;
  }
}

TEST_F(ActivationTest, InItsFirstMinuteACopyEndsWhenItFindsADuplicate) {
  const QString title = Window().windowTitle();
  Resident().ClockTick();
  platform.windowsByTitle[Window().windowTitle()] = Window().Id();  // our own: no duplicate
  Resident().ClockTick();
  platform.windowsByTitle[Window().windowTitle()] = 99;
  EXPECT_THROW(Resident().ClockTick(), test::ProgramEnded);
}

TEST_F(ActivationTest, HiddenInTheTrayTheClockWakesOnlyWhenTheMinuteTurns) {
  Window().ShowNormalState();
  EXPECT_EQ(Resident().NextClockTickMs(), 1000);
  for (int tick = 0; tick < 60; ++tick) Resident().ClockTick();
  EXPECT_EQ(Resident().NextClockTickMs(), 1000);  // shown: follows the foreground
  platform.windowsByTitle[Window().windowTitle()] = 99;
  Resident().ClockTick();  // past its first minute a copy looks for no duplicate

  Window().Minimise();
  const QTime now = QTime::currentTime();
  const int next = Resident().NextClockTickMs();
  EXPECT_GT(next, 0);
  EXPECT_LE(next, 60020);
  EXPECT_NEAR((now.second() * 1000 + now.msec() + next) % 60000, 20, 50);
}

TEST_F(ActivationTest, HiddenInTheTrayTheClockAsksNothingOfTheDisplay) {
  Window().ShowNormalState();
  platform.foreground = 4242;
  Resident().ClockTick();
  EXPECT_EQ(state.LastForeground, 4242u);
  Window().Minimise();
  platform.foreground = 77;
  Resident().ClockTick();
  EXPECT_EQ(state.LastForeground, 4242u);
}

TEST_F(ActivationTest, TheClockShowsTheTimeFromItsFirstTick) {
  Window();
  Resident().ClockTick();
  const QDateTime now = QDateTime::currentDateTime();  // the minute may just have turned
  EXPECT_THAT(Window().windowTitle(),
              ::testing::AnyOf(CaptionText(now), PreviousMinuteCaption(now)));
}

}  // namespace
}  // namespace korrimo
