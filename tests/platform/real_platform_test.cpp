/*
 * Tests the X11-independent parts of RealPlatform: the program folder, modal message boxes,
 * starting detached programs, window calls that do nothing off X11, and the two ways of ending the
 * process. Each test makes its own RealPlatform. The message test inspects the box from a
 * zero-delay timer that fires inside the box's own modal loop. The ending tests run RealPlatform
 * in death-test child processes.
 */
#include "platform/x11/real_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace korrimo {
namespace {

TEST(RealPlatformTest, TheProgramFolderHoldsTheExecutable) {
  RealPlatform platform;
  const QString folder = platform.ProgramFolder();
  // The folder comes with a trailing slash, so a file name can be appended directly, as the next
  // check does.
  ASSERT_TRUE(folder.endsWith('/'));
  EXPECT_TRUE(
      QFileInfo::exists(folder + QFileInfo(QApplication::applicationFilePath()).fileName()));
}

// File names in messages are shown as their characters, never as markup.
TEST(RealPlatformTest, AMessageIsAModalPlainTextBoxWithItsTitleIconAndOnlyOk) {
  RealPlatform platform;
  const struct {
    MessageIcon icon;
    QMessageBox::Icon expected;
  } cases[] = {{MessageIcon::Information, QMessageBox::Information},
               {MessageIcon::Warning, QMessageBox::Warning},
               {MessageIcon::Critical, QMessageBox::Critical}};
  for (const auto& c : cases) {
    bool seen = false;
    // Looked at, and closed, from inside the box's own event loop.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), " Korrimo");
      // The text carries markup characters; with plain text format they appear as they are.
      EXPECT_EQ(box->text(), "<b>Group1.dat</b> full");
      EXPECT_EQ(box->textFormat(), Qt::PlainText);
      EXPECT_EQ(box->icon(), c.expected);
      ASSERT_EQ(box->buttons().size(), 1);
      EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
      box->buttons().front()->click();
    });
    platform.ShowMessage(" Korrimo", "<b>Group1.dat</b> full", c.icon);
    // Stays false if the timer found no modal box to check.
    EXPECT_TRUE(seen);
  }
}

TEST(RealPlatformTest, StartingAProgramReportsWhetherItStarted) {
  RealPlatform platform;
  EXPECT_TRUE(platform.StartDetached("/bin/true"));
  EXPECT_FALSE(platform.StartDetached("/nonexistent/launcher"));
  // An empty program path counts as not started.
  EXPECT_FALSE(platform.StartDetached(""));
}

// Off X11 (here Qt's offscreen platform) the window parts find nothing and
// do nothing, rather than fail.
TEST(RealPlatformTest, WithoutX11TheWindowPartsAreInert) {
  RealPlatform platform;
  QWidget window;
  window.setWindowTitle("Inert");
  window.show();
  EXPECT_EQ(platform.FindTopLevelWindow("Inert"), 0u);
  EXPECT_EQ(platform.ForegroundWindow(), 0u);
  platform.ShowNormalInFront(window.winId());
  platform.SetForegroundWindow(window.winId());
  platform.SetTopmost(window.winId(), true);
  // The key calls, including one with zero, must neither fail nor affect the shown window.
  platform.WatchFunctionKey(116);
  platform.SendFunctionKey(5);
  platform.WatchFunctionKey(0);
  EXPECT_TRUE(window.isVisible());
}

TEST(RealPlatformDeathTest, EndingStopsTheProcessAtOnceWithSuccess) {
  // The threadsafe style re-executes the test binary for the child instead of only forking, as
  // gtest advises when the process may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RealPlatform platform;
  // The empty pattern puts no demand on stderr; only the exit code is checked.
  EXPECT_EXIT(platform.EndProgram(), ::testing::ExitedWithCode(0), "");
}

TEST(RealPlatformDeathTest, EndingOnAnErrorStopsTheProcessWithFailure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RealPlatform platform;
  EXPECT_EXIT(platform.EndProgramOnError(), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
}  // namespace korrimo
