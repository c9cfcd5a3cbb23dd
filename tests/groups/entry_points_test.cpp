/*
 * Drives EditGroupStyle and ChooseGroup, the blocking entry points to the group style dialog and
 * the group picker, through their real windows. WhenShown queues the clicks before the blocking
 * call, so that they run inside that call's modal loop. Each test then checks where or for what
 * the window was opened, and the answer the call returned.
 */
#include "groups/groups.h"

#include "groups/group_picker.h"
#include "groups/group_style_dialog.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace korrimo {
namespace {

// Runs `act` on the shown modal window of type W once its event loop runs.
template <class W>
void WhenShown(std::function<void(W&)> act) {
  // A zero-delay timer fires only once the modal dialog's own event loop runs, so WhenShown must
  // be called before the blocking call it acts on.
  QTimer::singleShot(0, [act] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* window = dynamic_cast<W*>(top); window != nullptr && window->isVisible()) {
        act(*window);
        return;
      }
    }
    ADD_FAILURE() << "no window shown";
    QCoreApplication::exit();  // ends the modal loop all the same
  });
}

class EntryPoints : public ::testing::Test {
 protected:
  EntryPoints() {
    state.folders.PrivateDataFolder = dir.path();
    state.DataFolder = dir.path();
    // Columns 1 to 3 show groups 0, 5 and 9, which decides which groups the picker will let the
    // user choose.
    state.ColumnGroups = {0, 5, 9};
  }
  test::TempFolder dir;
  test::FakePlatform platform;
  State state{platform};
};

TEST_F(EntryPoints, TheStyleDialogOpensWhereAskedAndReturnsItsAnswer) {
  const GroupStyleRecord opened{"Untitled Group", 0, 0, kWhite};
  QPoint shownAt;
  WhenShown<GroupStyleDialog>([&](GroupStyleDialog& form) {
    shownAt = form.pos();
    auto* name = form.findChild<QLineEdit*>("Text1");
    name->clear();
    // The leading blank is typed on purpose: the accepted record must keep it.
    QTest::keyClicks(name, " Home");
    QTest::keyClick(name, Qt::Key_Enter);
  });
  const auto accepted = EditGroupStyle(platform, nullptr, {120, 80}, opened);
  EXPECT_EQ(shownAt, QPoint(120, 80));
  EXPECT_EQ(accepted, (GroupStyleRecord{" Home", 0, 0, kWhite}));

  // Closing with the close box rather than accepting must make the call return no record at all.
  WhenShown<GroupStyleDialog>([](GroupStyleDialog& form) { form.close(); });  // the close box
  EXPECT_EQ(EditGroupStyle(platform, nullptr, {120, 80}, opened), std::nullopt);
}

TEST_F(EntryPoints, ThePickerAnswersForTheColumnItWasOpenedFor) {
  struct Case {
    const char* control;  // what is clicked
    std::optional<int> picked;
  };
  for (const Case& c :
       {Case{"Item(40)", 40}, Case{"CancelBtn", std::nullopt}, Case{"Item(5)", std::nullopt}}) {
    SCOPED_TRACE(c.control);
    QString caption;
    WhenShown<GroupPicker>([&](GroupPicker& picker) {
      caption = picker.windowTitle();
      QTest::mouseClick(picker.findChild<QWidget*>(c.control), Qt::LeftButton);
      if (picker.isVisible()) picker.close();  // the click changed nothing
    });
    const std::optional<int> picked = ChooseGroup(state, nullptr, Column(3));
    // The caption names the column as passed to Column, here 3.
    EXPECT_EQ(caption, " Korrimo - Choose group for column 3");
    EXPECT_EQ(picked, c.picked);
  }
}

}  // namespace
}  // namespace korrimo
