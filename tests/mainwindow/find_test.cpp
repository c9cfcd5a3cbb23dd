#include "mainwindow/main_window_fixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace korrimo {
namespace {

// The find box of the main window, driven by key releases as the system
// sends them: to the focused control, passed on to the window.
class FindTest : public test::MainWindowFixture {
 protected:
  FindTest() {
    state.ColumnGroups = {0, 1, 2};
    PutContact(0, 4, {kWhite, "Ann Lee", "555", ""});
    PutContact(50, 7, {kWhite, "Johann", "777", ""});
    Window().show();
  }
  QFrame* Box() { return Window().findChild<QFrame*>("FinderFrame"); }
  QLineEdit* Text() { return Window().findChild<QLineEdit*>("FinderText"); }
  // A key released where the focus is, or at the window when nothing has it.
  void Release(Qt::Key key) {
    QWidget* to = Window().focusWidget() ? Window().focusWidget() : &Window();
    QTest::keyRelease(to, key);
  }
  void Search(const QString& text) {
    Release(Qt::Key_Space);
    Text()->setText(text);
  }
  void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(FindTest, SpaceOrFindOpensTheBoxOnlyWhileItIsClosed) {
  EXPECT_FALSE(Box()->isVisible());
  Release(Qt::Key_Space);
  EXPECT_TRUE(Box()->isVisible());
  EXPECT_EQ(state.find.active, 1);
  EXPECT_EQ(Window().focusWidget(), Text());
  QTest::keyClicks(Text(), "ann b");  // the blank is typed, the box stays as it is
  EXPECT_EQ(Text()->text(), "ann b");
  EXPECT_EQ(state.find.active, 1);
  Click(Button("FindBtn"));  // open already: the text is selected, not emptied
  EXPECT_EQ(Text()->selectedText(), "ann b");
  Click(Button("CancelFindBtn"));
  EXPECT_FALSE(Box()->isVisible());
  EXPECT_EQ(state.find.active, 0);
  Click(Button("FindBtn"));
  EXPECT_TRUE(Box()->isVisible());
  EXPECT_EQ(Text()->text(), "");
}

TEST_F(FindTest, EnterPutsThePointerOnTheHitAndPreviewsIt) {
  Search("ann");
  Release(Qt::Key_Return);
  const QPoint name = Slot(1, 4)->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(platform.cursor, name + QPoint(80, 3));  // 1200 and 50 twips
  EXPECT_EQ(Label("CName")->text(), "Ann Lee");
  EXPECT_EQ(Label("CPhone")->text(), "555");
  Release(Qt::Key_Return);  // group 50 comes into column 3
  EXPECT_EQ(state.ColumnGroups[2], 50);
  EXPECT_EQ(Slot(3, 7)->text(), "Johann");
  EXPECT_EQ(platform.cursor, Slot(3, 7)->mapToGlobal(QPoint(80, 3)));
  EXPECT_EQ(Label("CName")->text(), "Johann");
}

TEST_F(FindTest, EscapeCancelsAndGivesColumnThreeItsGroupBack) {
  Search("johann");
  Release(Qt::Key_Return);
  ASSERT_EQ(Slot(3, 7)->text(), "Johann");
  Release(Qt::Key_Escape);
  EXPECT_FALSE(Box()->isVisible());
  EXPECT_EQ(state.find.active, 0);
  EXPECT_EQ(state.ColumnGroups[2], 2);
  EXPECT_EQ(Slot(3, 7)->text(), "");
  EXPECT_EQ(Label("CName")->text(), "");
}

TEST_F(FindTest, SearchCompleteIsSaidThenTheNextEnterIsSkipped) {
  Search("johann");
  Release(Qt::Key_Return);
  EXPECT_TRUE(platform.messages.empty());
  Release(Qt::Key_Return);  // nothing more: told, with the alert sound
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, " Korrimo");
  EXPECT_EQ(platform.messages[0].text, "Search complete !");
  EXPECT_EQ(platform.alertCount, 1);
  EXPECT_EQ(state.ColumnGroups[2], 2);
  EXPECT_EQ(Slot(3, 7)->text(), "");
  EXPECT_EQ(Text()->selectedText(), "johann");
  EXPECT_TRUE(Box()->isVisible());
  // The message was closed without a key (the fake's box closes at once), so
  // the next Enter is taken as the one that closed it.
  EXPECT_EQ(state.find.skipEnter, 1);
  Release(Qt::Key_Return);
  EXPECT_EQ(state.find.skipEnter, 0);
  EXPECT_EQ(state.ColumnGroups[2], 2);
  Release(Qt::Key_Return);  // a new search, from column 1
  EXPECT_EQ(state.ColumnGroups[2], 50);
  EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(FindTest, ADragClosesTheBoxAndLeavesTheFoundGroupInColumnThree) {
  Search("johann");
  Release(Qt::Key_Return);
  ASSERT_EQ(state.ColumnGroups[2], 50);
  // A header dragged onto itself: the drag starts, then changes nothing.
  QLabel* head = Label("Pal1Head");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 5), head->mapToGlobal(QPointF(20, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(head, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 25), head->mapToGlobal(QPointF(20, 25)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(head, &move);
  EXPECT_FALSE(Box()->isVisible());
  EXPECT_EQ(state.find.active, 0);
  QWidget* grabber = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : head;
  QMouseEvent release(QEvent::MouseButtonRelease, grabber->mapFromGlobal(move.globalPosition()),
                      move.globalPosition(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grabber, &release);
  QApplication::processEvents();
  EXPECT_EQ(state.ColumnGroups[2], 50);
  EXPECT_EQ(Slot(3, 7)->text(), "Johann");
  Release(Qt::Key_Space);  // opened anew: group 50 is now the home group
  EXPECT_EQ(state.find.homeGroup, 50);
}

}  // namespace
}  // namespace korrimo
