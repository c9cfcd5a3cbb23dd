#include "startup/startup.h"

#include "contacteditor/contact_editor.h"
#include "mainwindow/clock_text.h"
#include "options/options_dialog.h"
#include "startup/program.h"
#include "store/group_files.h"
#include "store/settings.h"
#include "store/slot_lock.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::TempFolder;

template <class W>
W* Shown() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* window = dynamic_cast<W*>(top); window != nullptr && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    QDir().mkpath(home.path() + "share");
    QDir().mkpath(home.path() + "prog");
    platform.userDataFolder = home.path() + "share";
    platform.programFolder = home.path() + "prog";
    platform.groupNames = {"ann", "sudo"};  // an administrator
    platform.screenTwips = {19200, 14400};
  }
  QString Private() const { return home.path() + "share/Varnel Software/Korrimo_Data/"; }
  QString Common() const { return home.path() + "prog/Data/"; }

  TempFolder home;
  FakePlatform platform;
  State state{platform};
};

TEST_F(StartupTest, FirstStartShowsTheWindowCentredOnTheCommonDataSet) {
  platform.frameMargins = {3, 24, 3, 3};
  auto resident = Main(state);
  ASSERT_TRUE(resident);
  MainWindow* mainWindow = &resident->Window();
  EXPECT_TRUE(mainWindow->IsNormalState());
  // Centred with the frame that the window manager draws around it.
  const QRect frame = mainWindow->geometry().marginsAdded(platform.frameMargins);
  EXPECT_NEAR(frame.center().x(), 1280 / 2, 1);
  EXPECT_NEAR(frame.center().y(), 960 / 2, 1);
  EXPECT_EQ(state.DataFolder, Common());
  EXPECT_EQ(QFileInfo(Private() + "Dial.ini").size(), 42);
  EXPECT_EQ(QFileInfo(Common() + "Groupnames.dat").size(), 6800);
  for (int g = 0; g < 3; ++g) EXPECT_EQ(QFileInfo(GroupFilePath(Common(), g)).size(), 143520);
  EXPECT_FALSE(QFileInfo::exists(Private() + "Ver.inf"));
  EXPECT_TRUE(platform.trayShown);
  EXPECT_EQ(platform.trayTip, "Dialer");
  EXPECT_EQ(platform.watchedKey, 0);  // HotKeyChoice 1: no activation key
}

TEST_F(StartupTest, LaterStartsStayInTheTrayAndWatchTheChosenKey) {
  SettingsRecord s;
  s.HotKeyChoice = 5;
  s.WindowTop = 600;
  s.WindowLeft = 900;
  QDir().mkpath(Private());
  EXPECT_TRUE(SaveSettings(Private(), s));
  auto resident = Main(state);
  MainWindow* mainWindow = &resident->Window();
  EXPECT_FALSE(mainWindow->isVisible());
  EXPECT_EQ(mainWindow->geometry().topLeft(), QPoint(60, 40));
  EXPECT_EQ(platform.watchedKey, 116);
  EXPECT_TRUE(platform.trayShown);
}

TEST_F(StartupTest, ANonAdministratorWorksOnThePrivateDataSet) {
  platform.groupNames = {"ann"};
  const auto resident = Main(state);
  EXPECT_TRUE(state.NotAdministrator);
  EXPECT_EQ(state.DataFolder, Private());
  EXPECT_EQ(state.settings.DataLocation, 0);
  QFile f(Private() + "Dial.ini");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const SettingsRecord saved = DecodeSettings(f.readAll());
  EXPECT_EQ(saved.DataLocation, 0);
  EXPECT_EQ(saved.HotKeyChoice, 1);  // corrected and saved by the column load
  EXPECT_EQ(QFileInfo(Private() + "Groupnames.dat").size(), 6800);
  EXPECT_FALSE(QFileInfo::exists(Common() + "Groupnames.dat"));
}

TEST_F(StartupTest, ANewerSystemEndsTheProgramLeavingOnlyTheFolders) {
  platform.version.major = 6;
  EXPECT_THROW(Main(state), test::ProgramEnded);
  EXPECT_TRUE(QDir(Private()).isEmpty());
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StartupTest, ARunningCopyIsBroughtForwardBeforeAnythingIsCreated) {
  platform.claimGranted = false;  // the running copy holds the display's claim
  // Found by this minute's caption, or by the previous one's if the minute turns meanwhile.
  const QDateTime now = QDateTime::currentDateTime();
  platform.windowsByTitle[CaptionText(now)] = 9;
  platform.windowsByTitle[PreviousMinuteCaption(now)] = 9;
  EXPECT_THROW(Main(state), test::ProgramEnded);
  EXPECT_EQ(platform.shownInFront, std::vector<WindowId>{9});
  EXPECT_FALSE(QFileInfo::exists(home.path() + "share/Varnel Software"));
}

TEST_F(StartupTest, ACopyStartedAtTheSameMomentAsTheWinnerEndsBeforeItsWindowIsThere) {
  platform.claimGranted = false;
  EXPECT_THROW(Main(state), test::ProgramEnded);
  EXPECT_TRUE(platform.shownInFront.empty());
  EXPECT_FALSE(QFileInfo::exists(home.path() + "share/Varnel Software"));
}

TEST_F(StartupTest, TheWindowComesBackWhereItsFrameWasLeftStartAfterStart) {
  platform.frameMargins = {4, 22, 4, 4};
  struct Case {
    QPoint saved;   // twips
    QPoint client;  // pixels: the frame's corner at the saved point
  };
  const Case cases[] = {{{3000, 3000}, {204, 222}}, {{0, 0}, {4, 22}}, {{1515, 45}, {105, 25}}};
  for (const Case& c : cases) {
    SettingsRecord s;
    s.WindowLeft = c.saved.x();
    s.WindowTop = c.saved.y();
    QDir().mkpath(Private());
    EXPECT_TRUE(SaveSettings(Private(), s));
    for (int start = 0; start < 3; ++start) {
      State fresh{platform};
      auto resident = Main(fresh);
      MainWindow* mainWindow = &resident->Window();
      EXPECT_EQ(mainWindow->geometry().topLeft(), c.client) << c.saved.x() << " start " << start;
      mainWindow->ShowNormalState();
      QTest::qWait(0);  // lets the window's move arrive, which saves its place
      EXPECT_EQ(mainWindow->FramePositionTwips(), c.saved);
      const SettingsRecord saved = DecodeSettings(ReadAll(Private() + "Dial.ini"));
      EXPECT_EQ(QPoint(saved.WindowLeft, saved.WindowTop), c.saved) << "start " << start;
    }
  }
}

// Neither the contact editor nor the Options hold the program in a loop of
// their own: the main window waits for them, and comes back when the editor
// has closed, with the slot let go.
TEST_F(StartupTest, TheEditorAndTheOptionsOpenOverTheWindowAndGoWhenClosed) {
  Program program(state);
  auto* mainWindow = Shown<MainWindow>();
  ASSERT_NE(mainWindow, nullptr);  // a first start shows the window
  const QString group = GroupFilePath(state.DataFolder, state.ColumnGroups[0]);

  QTest::mouseClick(mainWindow->findChild<QWidget*>("Pal1(3)"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return Shown<ContactEditor>() != nullptr; }));
  const QPointer<ContactEditor> editor = Shown<ContactEditor>();
  EXPECT_FALSE(mainWindow->isVisible());
  EXPECT_FALSE(SlotClaim(group, 3, 1).AllHeld());  // the editor holds its slot
  editor->close();
  EXPECT_TRUE(mainWindow->isVisible());
  EXPECT_TRUE(SlotClaim(group, 3, 1).AllHeld());
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }));

  QTest::mouseClick(mainWindow->findChild<QPushButton*>("OptionsBtn"), Qt::LeftButton);
  const QPointer<OptionsDialog> options = Shown<OptionsDialog>();
  ASSERT_FALSE(options.isNull());  // open when the click has returned
  EXPECT_EQ(options->windowModality(), Qt::WindowModal);
  options->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return options.isNull(); }));
}

// A key binding's --toggle and --show, as the running copy takes them: the
// toggle hides the window in front and brings back the hidden one; showing
// never hides.
TEST_F(StartupTest, ALaterCopysToggleAndShowActOnTheWindow) {
  constexpr WindowId kOther = 4242;
  Program program(state);
  auto* mainWindow = Shown<MainWindow>();
  ASSERT_NE(mainWindow, nullptr);
  // The request, carried out from the event loop, and the state it leaves.
  const auto handle = [&](CopyRequest::Kind kind) {
    program.Handle({kind, {}});
    bool done = false;
    QTimer::singleShot(0, mainWindow, [&done] { done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }));
    return mainWindow->IsNormalState() && mainWindow->isVisible();
  };
  const auto inFront = [&] {
    return QTest::qWaitFor([&] { return platform.ForegroundWindow() == mainWindow->Id(); });
  };
  platform.foreground = mainWindow->Id();
  EXPECT_FALSE(handle(CopyRequest::Kind::Toggle));
  platform.foreground = kOther;
  EXPECT_TRUE(handle(CopyRequest::Kind::Toggle));
  EXPECT_TRUE(inFront());
  EXPECT_FALSE(handle(CopyRequest::Kind::Toggle));  // now in front: hides again

  platform.foreground = kOther;
  EXPECT_TRUE(handle(CopyRequest::Kind::Show));
  EXPECT_TRUE(inFront());
  EXPECT_TRUE(handle(CopyRequest::Kind::Show));  // in front: stays
  EXPECT_TRUE(inFront());
}

}  // namespace
}  // namespace korrimo
