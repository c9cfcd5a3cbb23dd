// The Options joined to a real main window, as the program joins them.
#include "mainwindow/main_window_fixture.h"
#include "options/options_dialog.h"
#include "startup/program.h"
#include "startup/startup.h"

#include <QSignalSpy>
#include <QTest>

namespace korrimo {
namespace {

// Joins an Options dialog to the fixture's main window through OptionsLinksFor, so each click
// reaches the window and the resident part as in the program.
class OptionsWiring : public test::MainWindowFixture {
 protected:
  // Quick help mode and the key hook are applied before the dialog opens, so tests start from the
  // panel and watched key that the settings give.
  OptionsWiring() {
    state.folders.CommonDataFolder = common.path();
    Window().ApplyQuickHelpMode();
    Resident().ConfigureHook();
    options = std::make_unique<OptionsDialog>(state, OptionsLinksFor(state, Resident()));
    options->show();
  }
  void ClickOption(const QString& name) {
    QTest::mouseClick(options->findChild<QPushButton*>(name), Qt::LeftButton);
  }
  // Uses isHidden rather than isVisible, so a widget counts as shown when it is not itself hidden,
  // whatever its parents' visibility.
  bool Shown(const char* name) { return !Window().findChild<QWidget*>(name)->isHidden(); }

  test::TempFolder common;
  std::unique_ptr<OptionsDialog> options;
};

TEST_F(OptionsWiring, AFunctionKeyIsWatchedAtOnceAndNoneStopsWatching) {
  // The codes are 111 plus the key's number, such as 113 for key 2 and 123 for key 12, while key 1
  // gives 0, which stops watching.
  EXPECT_EQ(platform.watchedKey, 116);
  const std::pair<const char*, int> cases[] = {{"FunctionOption(7)", 118},
                                               {"FunctionOption(1)", 0},
                                               {"FunctionOption(5)", 116},
                                               {"FunctionOption(12)", 123},
                                               {"FunctionOption(2)", 113}};
  for (const auto& [button, keyCode] : cases) {
    ClickOption(button);
    EXPECT_EQ(platform.watchedKey, keyCode) << button;
  }
}

TEST_F(OptionsWiring, QuickHelpOffPutsTheMinimizeButtonInThePanelsPlace) {
  ASSERT_TRUE(Shown("HelpFrame"));
  // Turning quick help off hides the panel and shows the minimize button in its place; turning it
  // on reverses both.
  ClickOption("HelpOnOff(1)");
  EXPECT_FALSE(Shown("HelpFrame"));
  EXPECT_TRUE(Shown("MinimizeBtn"));
  ClickOption("HelpOnOff(0)");
  EXPECT_TRUE(Shown("HelpFrame"));
  EXPECT_FALSE(Shown("MinimizeBtn"));
}

TEST_F(OptionsWiring, SwitchingToTheCommonSetShowsItsStoredGroups) {
  // The common set's column groups are 7, 8 and 9, so a contact written to group 8, slot 3 shows
  // in column 2, row 3.
  state.settings.CommonColumnGroups = {7, 8, 9};
  ContactEntry entry;
  entry.Name = "Private Pat";
  PutContact(0, 0, entry);
  Window().LoadColumns();
  ASSERT_EQ(Slot(1, 0)->text(), "Private Pat");
  EXPECT_TRUE(ReadGroup(common.path(), 8));
  ContactRecord shared;
  shared.MainEntry.Name = "Common Cal";
  EXPECT_TRUE(WriteContact(common.path(), 8, 3, shared));

  ClickOption("DataOption(1)");

  EXPECT_EQ(state.DataFolder, common.path());
  EXPECT_EQ(state.ColumnGroups, (std::array<int, 3>{7, 8, 9}));
  // The private contact leaves column 1 once the common set is shown.
  EXPECT_EQ(Slot(1, 0)->text(), "");
  EXPECT_EQ(Slot(2, 3)->text(), "Common Cal");
  // Switching makes Group7.dat in the common folder.
  EXPECT_TRUE(common.exists("Group7.dat"));
}

TEST_F(OptionsWiring, TheCommandButtonsAskForTheirWindows) {
  QSignalSpy options(&Window(), &MainWindow::OptionsRequested);
  QSignalSpy about(&Window(), &MainWindow::AboutRequested);
  QSignalSpy globalChange(&Window(), &MainWindow::GlobalChangeRequested);
  const std::pair<const char*, const QSignalSpy*> cases[] = {
      {"OptionsBtn", &options}, {"UpgradesBtn", &about}, {"GlobChangeBtn", &globalChange}};
  for (const auto& [button, asked] : cases) {
    QTest::mouseClick(Button(button), Qt::LeftButton);
    EXPECT_EQ(asked->count(), 1) << button;
  }
  // A total of 3 shows that no button also raised another button's signal.
  EXPECT_EQ(options.count() + about.count() + globalChange.count(), 3);  // each button its own
}

}  // namespace
}  // namespace korrimo
