// The windows besides the main one that drag with the shared tracker: a
// drag whose release went to another program drops nothing later.
#include "contacteditor/editor_bench.h"
#include "groups/group_picker.h"
#include "ui/drag_mouse.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Presses on `from` and drags it over `to`; the window hides and shows
// again before the release, which goes elsewhere; then a click on `to`.
void InterruptedDragThenClick(QWidget& window, QWidget* from, QWidget* to) {
  const auto mouse = [&window](QEvent::Type type, QWidget* over, Qt::MouseButton button,
                               Qt::MouseButtons held) {
    test::SystemMouse(window, type, over->mapToGlobal(QPoint(5, 5)), button, held);
  };
  mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  window.hide();
  window.show();
  mouse(QEvent::MouseButtonPress, to, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
}

bool OutlineShown(const QWidget& window) {
  return window.findChild<QWidget*>("DragOutline")->isVisible();
}

TEST(InterruptedDrag, AnEntryIsNotDeletedByTheNextClickOnTheTrash) {
  test::Bench b;
  ContactRecord record;
  record.ExtraNames[2] = "Ann";
  EXPECT_TRUE(WriteContact(b.data.path(), test::kGroup, test::kSlot, record));
  const std::unique_ptr<ContactEditor> editor = b.Open("Main");
  QLabel* entry = test::Find<QLabel>(*editor, "ShowName(2)");
  InterruptedDragThenClick(*editor, entry, test::Find(*editor, "Trashlabel(0)"));
  EXPECT_FALSE(OutlineShown(*editor));
  EXPECT_EQ(entry->text(), "Ann");
  editor->close();
  EXPECT_EQ(b.Stored().ExtraNames[2].trimmed(), "Ann");
}

TEST(InterruptedDrag, AGroupIsNotMovedByTheNextClickOnAFreeGroupButThatIsChosen) {
  test::FakePlatform platform;
  test::TempFolder dir;
  State state{platform};
  state.folders.PrivateDataFolder = dir.path();
  state.DataFolder = dir.path();
  state.ColumnGroups = {0, 5, 9};
  EXPECT_TRUE(WriteGroupStyle(dir.path(), 3, {"Three", 0, 0, kWhite}));
  GroupPicker picker(state, Column(2));
  picker.show();
  const auto item = [&picker](int g) {
    return test::Find<QLabel>(picker, QStringLiteral("Item(%1)").arg(g));
  };
  InterruptedDragThenClick(picker, item(3), item(40));
  EXPECT_FALSE(OutlineShown(picker));
  EXPECT_EQ(picker.Picked(), 40);
  EXPECT_EQ(item(3)->text(), "Three");
  EXPECT_EQ(item(40)->text(), "");
  EXPECT_EQ((*ReadGroupStyles(dir.path(), std::array{3}))[0].Name.trimmed(), "Three");
}

}  // namespace
}  // namespace korrimo
