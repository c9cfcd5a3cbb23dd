/*
 * Checks the About box: where it opens over the main window, its title, version and frame, how
 * Escape, F1 and the close button act, and what its link does with the documentation. The fixture
 * points the program folder at a temporary folder. Box makes the dialog lazily at 1500, 900 twips,
 * so a test can change state first or reset `about` to get a fresh one. UpgradesAddress is tested
 * apart from the dialog, on folders laid out by hand.
 */
#include "options/about_dialog.h"

#include "mainwindow/main_window_fixture.h"
#include "options/about_rules.h"
#include "startup/program.h"
#include "store/data_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QUrl>

namespace korrimo {
namespace {

class AboutDialogTest : public test::MainWindowFixture {
 protected:
  AboutDialogTest() { state.folders.ProgramFolder = program.path(); }
  AboutDialog& Box() {
    if (!about) {
      about = std::make_unique<AboutDialog>(state, QPoint(1500, 900));
      about->show();
    }
    return *about;
  }
  QWidget* Control(const char* name) { return Box().findChild<QWidget*>(name); }

  test::TempFolder program;
  std::unique_ptr<AboutDialog> about;
};

TEST_F(AboutDialogTest, OpensOverTheMainWindowsControlPanel) {
  state.CaptionHeight = 330;
  platform.frameMargins = QMargins(4, 20, 4, 4);
  Window().PlaceFrame({3000, 1500});
  // ControlsFrame is designed at 8172, 36 and stands on the nearest pixels.
  const Twips t(15, 15);
  const QPoint controls(t.ToTwipsX(t.X(8172)), t.ToTwipsY(t.Y(36)));
  // The expected place adds the window's position 3000, 1500, the snapped panel offset, the
  // caption height 330 and a further 90 across and 60 down.
  EXPECT_EQ(AboutPlaceOver(state, Window()),
            QPoint(3000 + controls.x() + 90, 1500 + controls.y() + 330 + 60));
  // At 15 twips a pixel, 11262 is 750.8 pixels and 1926 is 128.4, which round to 751 and 128.
  AboutDialog placed(state, QPoint(11262, 1926));
  EXPECT_EQ(placed.pos(), QPoint(751, 128));  // to the nearest pixel
}

TEST_F(AboutDialogTest, ShowsTitleAndVersionAndHasNoCloseBox) {
  EXPECT_EQ(Box().windowTitle(), kMainTitle);
  EXPECT_EQ(static_cast<QLabel*>(Control("Label1"))->text(), kMainTitle);
  EXPECT_EQ(static_cast<QLabel*>(Control("Label2"))->text(), "Version 2.05");
  // With neither the close box nor the system menu, the box is left only through its own button,
  // link or Escape.
  EXPECT_FALSE(Box().windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(Box().windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(AboutDialogTest, EscapeClosesOnReleaseAndF1DoesNothing) {
  QWidget* focus = Control("Holdfocus");
  QTest::keyClick(focus, Qt::Key_F1);
  EXPECT_TRUE(Box().isVisible());
  // Pressing Escape leaves the box open; it closes only when the key is released.
  QTest::keyPress(focus, Qt::Key_Escape);
  EXPECT_TRUE(Box().isVisible());
  QTest::keyRelease(focus, Qt::Key_Escape);
  EXPECT_FALSE(Box().isVisible());
}

TEST_F(AboutDialogTest, CloseCloses) {
  QTest::mouseClick(Control("OKBtn"), Qt::LeftButton);
  EXPECT_FALSE(Box().isVisible());
}

// The link hands the documentation beside the program to the launcher and
// closes, whether the launcher starts or not.
TEST_F(AboutDialogTest, TheLinkOpensTheDocumentationAndClosesEvenWhenTheLauncherFails) {
  program.write("README.md", "# Korrimo\n");
  // Each round resets the dialog and the fake platform's record of started programs, so both
  // outcomes are checked alone.
  for (const bool starts : {true, false}) {
    about.reset();
    platform.started.clear();
    platform.startSucceeds = starts;
    QTest::mouseClick(Control("URLLink"), Qt::LeftButton);
    EXPECT_FALSE(Box().isVisible());
    // The launcher brelm2 in the program folder is started, and brelm.dat in the fixture's `dir`
    // holds the README's canonical file URL, encoded.
    EXPECT_EQ(platform.started, QStringList{program.path() + "brelm2"});
    EXPECT_EQ(
        dir.read("brelm.dat"),
        QUrl::fromLocalFile(QFileInfo(program.file("README.md")).canonicalFilePath()).toEncoded());
    // A launcher that fails to start shows no message either.
    EXPECT_TRUE(platform.messages.empty());
  }
}

TEST_F(AboutDialogTest, WithoutDocumentationTheLinkOnlyCloses) {
  QTest::mouseClick(Control("URLLink"), Qt::LeftButton);
  EXPECT_FALSE(Box().isVisible());
  // Without a README, nothing is launched.
  EXPECT_TRUE(platform.started.isEmpty());
}

TEST(UpgradesAddress, NamesTheDocumentationBesideOrInstalledAsAnEncodedFileUrl) {
  test::TempFolder temp;
  // The expected addresses are built on the canonical root, so links in the temporary path cannot
  // make them differ from a canonical result.
  const QString root = QDir(temp.path()).canonicalPath() + "/";
  const QString lib = root + "lib/korrimo dir/";
  ASSERT_TRUE(QDir().mkpath(lib));
  EXPECT_EQ(UpgradesAddress(lib), "");
  ASSERT_TRUE(QDir().mkpath(root + "share/doc/korrimo"));
  temp.write("share/doc/korrimo/README.md", "installed");
  // The installed README is not named while the program folder does not exist; once lib/korrimo is
  // made, the one under share/doc/korrimo is.
  EXPECT_EQ(UpgradesAddress(root + "lib/korrimo/"), "");
  ASSERT_TRUE(QDir().mkpath(root + "lib/korrimo"));
  EXPECT_EQ(UpgradesAddress(root + "lib/korrimo/"),
            "file://" + root + "share/doc/korrimo/README.md");
  temp.write("lib/korrimo dir/README.md", "beside");
  // A README beside the program is named, with the space in its folder encoded as %20.
  EXPECT_EQ(UpgradesAddress(lib), "file://" + root + "lib/korrimo%20dir/README.md");
}

}  // namespace
}  // namespace korrimo
