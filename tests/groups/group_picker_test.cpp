/*
 * Tests GroupPicker, the window that lists every group for one column, picks a group on a click
 * and moves a group to another number on a drag. The fixture stores styles for groups 3 and 5 and
 * a contact in group 41, and shows groups 0, 5 and 9 in the three columns; Open builds a fresh
 * picker for column 2. Mouse events are sent by hand so that during a drag they reach the widget
 * grabbing the mouse, as on a screen. Results are read from labels, Picked, the files and the fake
 * platform.
 */
#include "groups/group_picker.h"

#include "store/group_files.h"
#include "store/slot_lock.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace korrimo {
namespace {

// Opened for column 2 while the columns show groups 0, 5 and 9; group 3 is
// named "Three", group 41 holds a contact but no name.
class GroupPickerTest : public ::testing::Test {
 protected:
  GroupPickerTest() {
    state.folders.PrivateDataFolder = dir.path();
    state.DataFolder = dir.path();
    state.settings.DataLocation = 0;
    state.ColumnGroups = {0, 5, 9};
    EXPECT_TRUE(WriteGroupStyle(dir.path(), 3, kThree));
    EXPECT_TRUE(WriteGroupStyle(dir.path(), 5, {"Five", 0, 0, kWhite}));
    EXPECT_TRUE(ReadGroup(dir.path(), 41));
    ContactRecord zoe;
    zoe.MainEntry.Name = "Zoe";
    // Zoe gives group 41 a contact but no name, which makes it look free in the list.
    EXPECT_TRUE(WriteContact(dir.path(), 41, 0, zoe));
  }
  GroupPicker& Open() {
    // Opening replaces any earlier picker, so tests that loop call Open once per case to start
    // from a picker in its first state.
    picker = std::make_unique<GroupPicker>(state, Column(2));
    picker->show();
    return *picker;
  }
  QLabel* Item(int g) { return picker->findChild<QLabel*>(QStringLiteral("Item(%1)").arg(g)); }
  QLabel* Number(int g) { return picker->findChild<QLabel*>(QStringLiteral("hotkey(%1)").arg(g)); }
  QLabel* Pointer(int k) {
    return picker->findChild<QLabel*>(QStringLiteral("Pointer(%1)").arg(k));
  }
  QString Help() { return picker->findChild<QLabel*>("Helplabel")->text(); }
  // A label counts as highlighted when its background is the application palette's highlight
  // colour.
  bool Highlighted(QLabel* label) {
    return label->palette().color(QPalette::Window) ==
           QApplication::palette().color(QPalette::Highlight);
  }
  // Delivers a mouse event where the system would: to the grabbing widget
  // during a drag, else to `receiver`.
  void Send(QEvent::Type type, QWidget* receiver, QWidget* over, QPoint local,
            Qt::MouseButton button, Qt::MouseButtons held) {
    // During a drag the grabbing widget must receive the events even when the pointer is over
    // another label, as the system would deliver them.
    QWidget* to = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : receiver;
    const QPoint global = over->mapToGlobal(local);
    // The local position is computed through the global point, so a release over the target label
    // carries the target's place in the receiver's coordinates.
    QMouseEvent event(type, to->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
  }
  void Move(QLabel* over) { Send(QEvent::MouseMove, over, over, {5, 5}, Qt::NoButton, {}); }
  void DragOnto(int from, int to) {
    QLabel* source = Item(from);
    Send(QEvent::MouseButtonPress, source, source, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // A 4-pixel move with the button held starts the drag: at 15 twips per pixel that is 60 twips,
    // above the 50 under which a press and release still count as a click.
    Send(QEvent::MouseMove, source, source, {5 + 4, 5}, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, source, Item(to), {5, 5}, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, source, Item(to), {5, 5}, Qt::LeftButton, {});
  }
  QPoint PixelsOf(QPoint twips) { return {Twips(15, 15).X(twips.x()), Twips(15, 15).Y(twips.y())}; }

  static inline const GroupStyleRecord kThree{"Three", 1, 1, 0x0000FF00};
  test::TempFolder dir;
  test::FakePlatform platform;
  State state{platform};
  std::unique_ptr<GroupPicker> picker;
};

TEST_F(GroupPickerTest, LoadsEveryGroupAndMarksTheShownOnes) {
  Open();
  EXPECT_EQ(picker->windowTitle(), " Korrimo - Choose group for column 2");
  EXPECT_EQ(picker->Picked(), std::nullopt);
  // Hotkey labels count from 1, so group g shows g + 1.
  for (int g = 0; g < kGroupCount; ++g) EXPECT_EQ(Number(g)->text(), QString::number(g + 1));
  EXPECT_EQ(Item(0)->text(), "Untitled Group");
  EXPECT_EQ(Item(9)->text(), "Untitled Group");
  // The unnamed groups 0 and 9, shown in columns, read "Untitled Group", while the unnamed group
  // 40 reads empty.
  EXPECT_EQ(Item(40)->text(), "");
  EXPECT_EQ(Item(3)->text(), "Three");
  EXPECT_TRUE(Item(3)->font().bold() && Item(3)->font().italic());
  EXPECT_EQ(Item(3)->palette().color(QPalette::Window), QColor(0, 255, 0));
  for (int k = 0; k < 3; ++k) {
    // Each column's pointer sits at the PointerPlace of its group, converted to pixels.
    EXPECT_EQ(Pointer(k)->pos(), PixelsOf(PointerPlace(state.ColumnGroups[k]).topLeft())) << k;
    EXPECT_FALSE(Pointer(k)->pixmap().isNull());
  }
  EXPECT_EQ(picker->size(), QSize(793, 539));
  EXPECT_EQ(picker->findChild<QPushButton*>("CancelBtn")->text(), "Close");
}

TEST_F(GroupPickerTest, HoverHighlightsWhatCanBeChosen) {
  Open();
  struct Case {
    int group;
    bool highlighted;
    const char* help;
  };
  for (const Case& c :
       {Case{0, false, "Already displayed in another column. - Drag to move."},
        Case{5, true, "Click to select - Drag to move"}, Case{40, true, "Click to select"},
        Case{9, false, "Already displayed in another column. - Drag to move."}}) {
    SCOPED_TRACE(c.group);
    Move(Item(c.group));
    EXPECT_EQ(Highlighted(Item(c.group)), c.highlighted);
    EXPECT_EQ(Help(), c.help);
  }
  // Moving onto another item removes the highlight from the last one and restores its white
  // background.
  Move(Item(3));
  EXPECT_FALSE(Highlighted(Item(40)));
  EXPECT_EQ(Item(40)->palette().color(QPalette::Window), QColor(Qt::white));
  // Over a hotkey number the help text is empty.
  Move(Number(3));
  EXPECT_EQ(Help(), "");
}

TEST_F(GroupPickerTest, AClickChoosesAnyGroupButATakenOne) {
  struct Case {
    int group;
    int movedPixels;  // with the button held, under 50 twips
    std::optional<int> picked;
  };
  for (const Case& c : {Case{0, 0, std::nullopt}, Case{9, 0, std::nullopt}, Case{5, 0, 5},
                        Case{40, 0, 40}, Case{3, 3, 3}}) {
    SCOPED_TRACE(c.group);
    Open();
    QLabel* item = Item(c.group);
    Send(QEvent::MouseButtonPress, item, item, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, item, item, {5 + c.movedPixels, 5 + c.movedPixels}, Qt::NoButton,
         Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, item, item, {5 + c.movedPixels, 5}, Qt::LeftButton, {});
    EXPECT_EQ(picker->Picked(), c.picked);
    // A pick closes the picker; a refused click leaves it open.
    EXPECT_EQ(picker->isVisible(), !c.picked.has_value());
  }
}

TEST_F(GroupPickerTest, CloseLeavesNoChoice) {
  Open();
  QTest::mouseClick(picker->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(picker->Picked(), std::nullopt);
}

TEST_F(GroupPickerTest, DroppingAGroupOnAFreeOneMovesIt) {
  // Group 3's notes file must follow the group to its new number.
  dir.write("Group3.7", "notes");
  Open();
  Move(Item(3));
  DragOnto(3, 40);
  EXPECT_EQ(Item(40)->text(), "Three");
  EXPECT_TRUE(Item(40)->font().bold());
  EXPECT_EQ(Item(40)->palette().color(QPalette::Window), QColor(0, 255, 0));
  EXPECT_EQ(Item(3)->text(), "");
  EXPECT_FALSE(Item(3)->font().bold());
  EXPECT_EQ(Item(3)->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(dir.read("Group40.7"), "notes");
  EXPECT_FALSE(dir.exists("Group3.7"));
  EXPECT_EQ((*ReadGroupStyles(dir.path(), std::array{40}))[0], kThree);
  EXPECT_TRUE(picker->isVisible());
  // A move to a free group raises no alert and leaves the picker open for further moves.
  EXPECT_EQ(platform.alertCount, 0);
}

TEST_F(GroupPickerTest, AShownGroupTakesItsHandAndColumnAlong) {
  Open();
  // Group 0 is shown in column 1, so moving it to 40 rewrites the first column in both the state
  // and the saved settings, and moves that column's pointer.
  DragOnto(0, 40);
  EXPECT_EQ(state.ColumnGroups, (std::array{40, 5, 9}));
  EXPECT_EQ(state.settings.PrivateColumnGroups, (std::array<std::int16_t, 3>{40, 5, 9}));
  EXPECT_EQ(Pointer(0)->pos(), PixelsOf(PointerPlace(40).topLeft()));
  EXPECT_EQ(Item(40)->text(), "Untitled Group");
  Move(Item(40));
  EXPECT_FALSE(Highlighted(Item(40)));  // still taken, under its new number
  QTest::mouseClick(Item(40), Qt::LeftButton);
  EXPECT_EQ(picker->Picked(), std::nullopt);
}

// A nameless group that holds something looks free: the user is told why
// it is not.
TEST_F(GroupPickerTest, ARefusedDropChangesNothing) {
  struct Case {
    const char* why;
    int to;
    int alerts;
    const char* message;
  };
  // The message numbers groups from one, as the hotkey labels do, so group 41 appears as "Group
  // 42".
  const char* const notFree =
      "Group 42 is not free: it has no name, but it still holds contacts or notes. "
      "A group can only be moved to a number that holds nothing.";
  for (const Case& c : {Case{"a named group", 5, 1, nullptr},
                        Case{"a nameless group with contacts", 41, 1, notFree},
                        Case{"the group itself", 3, 0, nullptr}}) {
    SCOPED_TRACE(c.why);
    platform.alertCount = 0;
    platform.messages.clear();
    Open();
    // The names file is read before the drag to show that a refused drop writes nothing to it.
    const QByteArray names = dir.read("Groupnames.dat");
    DragOnto(3, c.to);
    EXPECT_EQ(platform.alertCount, c.alerts);
    ASSERT_EQ(platform.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(platform.messages[0].title, " Korrimo");
      EXPECT_EQ(platform.messages[0].text, c.message);
    }
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(Item(3)->text(), "Three");
    EXPECT_EQ(dir.read("Groupnames.dat"), names);
    EXPECT_EQ(ReadContact(dir.path(), 41, 0)->MainEntry.Name, "Zoe");
  }
}

// Another copy named the free group after the picker was loaded, or has a
// contact of one of the two groups open in its editor: nothing moves, and
// the picker shows the groups as they are now.
TEST_F(GroupPickerTest, ADropOnWhatAnotherCopyChangedOrHoldsIsRefused) {
  struct Case {
    const char* why;
    std::function<void()> meanwhile;
    const char* freeItemThen;
  };
  // editor holds a SlotLock as another copy's open editor would; it is reset after each drag so
  // the next case starts unlocked.
  std::optional<SlotLock> editor;
  auto edit = [&](int group, int slot) {
    // Returns a closure, so the lock is taken only after Open, once the picker has loaded the
    // groups.
    return [&, group, slot] { editor.emplace(GroupFilePath(dir.path(), group), slot); };
  };
  auto name = [&] { EXPECT_TRUE(WriteGroupStyle(dir.path(), 40, {"Named", 0, 0, kWhite})); };
  const Case cases[] = {
      {"the free group named", name, "Named"},
      {"a contact of the group in an editor", edit(3, 12), ""},
      {"a slot of the free group in an editor", edit(40, 0), ""},
  };
  EXPECT_TRUE(ReadGroup(dir.path(), 3));
  EXPECT_TRUE(ReadGroup(dir.path(), 40));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Group 40 is made free again before each case, since the first case names it.
    EXPECT_TRUE(WriteGroupStyle(dir.path(), 40, BlankGroupStyleRecord()));
    platform.alertCount = 0;
    Open();
    // The change comes after Open, so the picker's loaded view is out of date when the drop
    // arrives.
    c.meanwhile();
    const QByteArray names = dir.read("Groupnames.dat");
    DragOnto(3, 40);
    editor.reset();
    EXPECT_EQ(platform.alertCount, 1);
    EXPECT_EQ(dir.read("Groupnames.dat"), names);
    EXPECT_TRUE(dir.exists("Group3.dat"));
    EXPECT_EQ(Item(3)->text(), "Three");
    // After the refusal the picker shows the groups as they are now: 40 reads "Named" when it was
    // named, and stays empty otherwise.
    EXPECT_EQ(Item(40)->text(), c.freeItemThen);
  }
}

}  // namespace
}  // namespace korrimo
