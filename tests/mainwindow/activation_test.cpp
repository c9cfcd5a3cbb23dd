#include "mainwindow/edit_fixture.h"

#include "startup/clock_text.h"
#include "store/settings.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace korrimo {
namespace {

class ActivationTest : public test::EditFixture {
 protected:
  static constexpr WindowId kOther = 4242;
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
  for (int run = 0; run < 8; ++run) Window().TimerHookRun();
  EXPECT_EQ(platform.sentFunctionKeys, std::vector<int>(5, 5));
  EXPECT_TRUE(Window().isVisible());  // shown, though not in front

  platform.refuseForegroundWith = 0;  // a success resets the count
  Window().TimerHookRun();
  platform.refuseForegroundWith = kOther;
  platform.foreground = kOther;
  Window().TimerHookRun();
  EXPECT_EQ(platform.sentFunctionKeys.size(), 6u);

  state.settings.HotKeyChoice = 1;
  platform.foreground = kOther;
  Window().Minimise();
  Window().TimerHookRun();
  Window().TimerHookRun();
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
    Window().TimerHookRun();
    EXPECT_EQ(!Window().isVisible(), c.hides) << c.what;
    if (!c.hides) {
      EXPECT_EQ(platform.foreground, Window().Id()) << c.what;
    }
  }
}

TEST_F(ActivationTest, TheKeyDoesNothingWhileAnotherWindowOfTheProgramIsInFront) {
  Window().ShowNormalState();
  Window().hide();  // as while the contact editor is open
  QWidget editor;
  editor.show();
  platform.foreground = WindowId(editor.winId());
  Window().TimerHookRun();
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

TEST_F(ActivationTest, TheClockSavesAMovedWindowAndEndsADuplicate) {
  Window().ShowNormalState();
  Window().move(40, 20);
  Window().Timer1Tick();
  SettingsRecord saved = DecodeSettings(dir.read("Dial.ini"));
  EXPECT_EQ(saved.WindowLeft, 600);
  EXPECT_EQ(saved.WindowTop, 300);
  Window().Minimise();
  Window().move(80, 80);
  Window().Timer1Tick();
  EXPECT_EQ(DecodeSettings(dir.read("Dial.ini")).WindowLeft, 600);  // hidden: not saved

  const QString title = Window().windowTitle();
  platform.windowsByTitle[title] = Window().Id();  // our own window is no duplicate
  Window().Timer1Tick();
  platform.windowsByTitle[title] = 99;
  EXPECT_THROW(Window().Timer1Tick(), test::ProgramEnded);
}

TEST_F(ActivationTest, AfterItsFirstMinuteACopyLooksForDuplicatesWithEachClockRenewal) {
  for (int tick = 0; tick < 60; ++tick) Window().Timer1Tick();
  platform.windowsByTitle[Window().windowTitle()] = 99;
  for (int tick = 0; tick < 5; ++tick) Window().Timer1Tick();
  platform.windowsByTitle[Window().windowTitle()] = 99;  // the caption may have been renewed
  EXPECT_THROW(Window().Timer1Tick(), test::ProgramEnded);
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

TEST_F(ActivationTest, EverySixthTickRenewsTheCaption) {
  Window();
  for (int tick = 0; tick < 5; ++tick) Window().Timer1Tick();
  EXPECT_EQ(Window().windowTitle(), " Korrimo");
  Window().Timer1Tick();
  EXPECT_TRUE(Window().windowTitle().startsWith(" Korrimo          "));
  EXPECT_GT(Window().windowTitle().size(), 30);
}

}  // namespace
}  // namespace korrimo
