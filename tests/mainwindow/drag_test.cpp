#include "mainwindow/main_window_fixture.h"
#include "ui/drag_mouse.h"

#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace korrimo {
namespace {

// Drags in the main window, driven by mouse events sent where the system
// sends them: to the grabbing widget if any, else to the pressed control.
class DragTest : public test::MainWindowFixture {
 protected:
  DragTest() {
    platform.twipsPerPixel = 10;
    state.ColumnGroups = {0, 1, 2};
    PutContact(0, 4, {0x000000FF, "Ann", "555", "ann@x.org"});
    PutContact(0, 5, {kWhite, "Bob", "", ""});
    dir.write("Group0.4", "notes of Ann");
    editorRequests = std::make_unique<QSignalSpy>(&Window(), &MainWindow::EditorRequested);
    // The editor closes at once, and the window shows again, as it does then.
    QObject::connect(&Window(), &MainWindow::EditorRequested, &Window(),
                     [this] { Window().show(); });
    Window().show();
  }

  void Send(QEvent::Type type, QWidget* over, QPoint local, Qt::MouseButton button,
            Qt::MouseButtons held) {
    QWidget* to = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : pressed_;
    const QPoint global = over->mapToGlobal(local);
    QMouseEvent event(type, to->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
  }
  // Presses on `from`, moves by `d` pixels, releases there or over `to`.
  void Drag(QWidget* from, QPoint d, QWidget* to, Qt::MouseButton button = Qt::LeftButton) {
    pressed_ = from;
    const QPoint start(20, 5);
    Send(QEvent::MouseButtonPress, from, start, button, button);
    Send(QEvent::MouseMove, from, start + d, Qt::NoButton, button);
    const QPoint end = to == from ? start + d : QPoint(5, 5);
    Send(QEvent::MouseMove, to, end, Qt::NoButton, button);
    Send(QEvent::MouseButtonRelease, to, end, button, Qt::NoButton);
    QApplication::processEvents();
  }
  // Through the window, as the system sends them, so that a release that
  // went to another program can be left out.
  void Mouse(QEvent::Type type, QWidget* over, QPoint local, Qt::MouseButton button,
             Qt::MouseButtons held) {
    test::SystemMouse(Window(), type, over->mapToGlobal(local), button, held);
  }
  void StartDrag(QWidget* from, Qt::MouseButton button) {
    Mouse(QEvent::MouseButtonPress, from, QPoint(20, 5), button, button);
    Mouse(QEvent::MouseMove, from, QPoint(20, 15), Qt::NoButton, button);
  }
  void ClickOn(QWidget* control) {
    Mouse(QEvent::MouseButtonPress, control, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, control, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
  }
  QByteArray Record(int group, int slot) const {
    return dir.read(QStringLiteral("Group%1.dat").arg(group))
        .mid(slot * ContactRecord::kBytes, ContactRecord::kBytes);
  }

  // The column and slot of each editor asked for.
  std::vector<std::pair<int, int>> Opened() const {
    std::vector<std::pair<int, int>> opened;
    for (const QVariantList& request : *editorRequests) {
      // A column has no default, which QVariant::value would need.
      EXPECT_EQ(request.at(0).metaType(), QMetaType::fromType<Column>());
      const auto* column = static_cast<const Column*>(request.at(0).constData());
      opened.emplace_back(column->Number(), request.at(1).toInt());
    }
    return opened;
  }

  QWidget* pressed_ = nullptr;
  std::unique_ptr<QSignalSpy> editorRequests;
};

TEST_F(DragTest, FiftyTwipsStartADragFortyNineStayAClick) {
  Drag(Slot(1, 4), QPoint(4, 4), Slot(1, 4));  // 40 twips each way
  EXPECT_EQ(Slot(1, 4)->text(), "Ann");
  EXPECT_EQ(Opened().size(), 1u);
  Drag(Slot(1, 4), QPoint(5, 0), Slot(3, 10));  // exactly 50 twips
  EXPECT_EQ(Slot(1, 4)->text(), "");
  EXPECT_EQ(Slot(3, 10)->text(), "Ann");
  EXPECT_EQ(Slot(3, 10)->palette().color(QPalette::Window), QColor(Qt::red));
  Window().Hover(Column(3), 10);  // the tag went with the name
  EXPECT_EQ(Label("CPhone")->text(), "555");
  EXPECT_EQ(dir.read("Group2.10"), "notes of Ann");
  EXPECT_EQ(Opened().size(), 1u);  // a release after a drag opens nothing
}

TEST_F(DragTest, ADragStartedOnTheDialButtonMovesTheContactUnderIt) {
  Window().Hover(Column(1), 4);
  Drag(Button("DialButton"), QPoint(0, 10), Slot(2, 0));
  EXPECT_EQ(Slot(2, 0)->text(), "Ann");
  EXPECT_EQ(Slot(1, 4)->text(), "");
  EXPECT_EQ(Record(0, 4), Encode(BlankContactRecord()));
}

TEST_F(DragTest, SenselessDropsChangeNothing) {
  const QByteArray before = dir.read("Group0.dat");
  Drag(Slot(1, 4), QPoint(0, 10), Slot(1, 5));             // a filled slot
  Drag(Slot(1, 4), QPoint(0, 10), Label("Pal2Head"));      // a header
  Drag(Slot(1, 4), QPoint(0, 10), Label("HelpLabel(0)"));  // no target
  Drag(Slot(1, 6), QPoint(0, 10), Slot(1, 7));             // an empty slot is no source
  EXPECT_EQ(dir.read("Group0.dat"), before);
  EXPECT_EQ(Slot(1, 4)->text(), "Ann");
  EXPECT_EQ(Slot(1, 5)->text(), "Bob");
}

TEST_F(DragTest, TrashAndHeaders) {
  Drag(Slot(1, 5), QPoint(0, 10), Label("Trashlabel(0)"));
  EXPECT_EQ(Slot(1, 5)->text(), "");
  EXPECT_EQ(Record(0, 5), Encode(BlankContactRecord()));

  Drag(Label("Pal1Head"), QPoint(10, 0), Label("Pal3Head"));
  EXPECT_EQ(state.ColumnGroups, (std::array<int, 3>{2, 1, 0}));
  EXPECT_EQ(Slot(3, 4)->text(), "Ann");
  EXPECT_EQ(state.settings.PrivateColumnGroups, (std::array<std::int16_t, 3>{2, 1, 0}));

  Drag(Label("Pal3Head"), QPoint(10, 0), Window().findChild<QWidget*>("Trash"));
  EXPECT_FALSE(dir.exists("Group0.4"));
  EXPECT_EQ(Slot(3, 4)->text(), "");
  EXPECT_EQ(Label("Pal3Head")->text(), "Untitled Group");
}

TEST_F(DragTest, ARightDragCopiesAndOpensNoMenuARightClickOpensCopy) {
  Drag(Slot(1, 4), QPoint(0, 10), Slot(1, 9), Qt::RightButton);
  EXPECT_EQ(Slot(1, 4)->text(), "Ann");
  EXPECT_EQ(Slot(1, 9)->text(), "Ann");
  auto* menu = Window().findChild<QMenu*>("CC");
  EXPECT_FALSE(menu->isVisible());

  PutContact(0, 4, {0x00123456, "Odd", "1", ""});  // stored outside the palette
  Window().Hover(Column(1), 4);
  Drag(Slot(1, 4), QPoint(1, 1), Slot(1, 4), Qt::RightButton);
  EXPECT_TRUE(menu->isVisible());
  menu->findChild<QAction*>("Copy")->trigger();
  menu->hide();
  EXPECT_EQ(state.EntryClipboard.Colour, 0x00123456);
  EXPECT_EQ(state.EntryClipboard.Name, "Odd");
}

// How a drag loses its release: the window hides (the function key, the
// close box, the tray icon) and shows again, or the grab goes without a word.
enum class Interruption { kHidden, kGrabLost };

TEST_F(DragTest, AnInterruptedDragDropsNothingAndTheNextClickOnAnEmptySlotCreatesAContact) {
  for (const Interruption how : {Interruption::kHidden, Interruption::kGrabLost}) {
    SCOPED_TRACE(int(how));
    editorRequests->clear();
    StartDrag(Slot(1, 4), Qt::LeftButton);
    if (how == Interruption::kHidden) {
      Window().hide();
      Window().show();
    }
    EXPECT_EQ(Window().findChild<QWidget*>("DragOutline")->isVisible(),
              how == Interruption::kGrabLost);
    ClickOn(Slot(3, 10));
    EXPECT_EQ(Opened(), (std::vector<std::pair<int, int>>{{3, 10}}));
    EXPECT_FALSE(Window().findChild<QWidget*>("DragOutline")->isVisible());
    EXPECT_EQ(Slot(1, 4)->text(), "Ann");
    EXPECT_EQ(Slot(3, 10)->text(), "");
    EXPECT_EQ(Record(0, 4).mid(4, 3), "Ann");
    EXPECT_EQ(dir.read("Group0.4"), "notes of Ann");
  }
}

TEST_F(DragTest, AnInterruptedHeaderDragDeletesNoGroupOnTheNextClickOnTheTrash) {
  for (const Interruption how : {Interruption::kHidden, Interruption::kGrabLost}) {
    SCOPED_TRACE(int(how));
    StartDrag(Label("Pal1Head"), Qt::RightButton);
    if (how == Interruption::kHidden) {
      Window().hide();
      Window().show();
    }
    ClickOn(Window().findChild<QWidget*>("Trash"));
    EXPECT_EQ(Slot(1, 4)->text(), "Ann");
    EXPECT_EQ(Record(0, 4).mid(4, 3), "Ann");
    EXPECT_TRUE(dir.exists("Group0.4"));
  }
}

TEST_F(DragTest, ASecondButtonLeavesAMoveAMoveAndACopyACopy) {
  struct Case {
    Qt::MouseButton first, second;
    int target;
    bool sourceKept;
  };
  for (const Case c : {Case{Qt::RightButton, Qt::LeftButton, 11, true},
                       Case{Qt::LeftButton, Qt::RightButton, 10, false}}) {
    SCOPED_TRACE(c.target);
    const Qt::MouseButtons both = c.first | c.second;
    Mouse(QEvent::MouseButtonPress, Slot(1, 4), QPoint(20, 5), c.first, c.first);
    Mouse(QEvent::MouseButtonPress, Slot(1, 4), QPoint(21, 5), c.second, both);
    Mouse(QEvent::MouseMove, Slot(1, 4), QPoint(20, 15), Qt::NoButton, both);
    Mouse(QEvent::MouseMove, Slot(3, c.target), QPoint(5, 5), Qt::NoButton, both);
    Mouse(QEvent::MouseButtonRelease, Slot(3, c.target), QPoint(5, 5), c.second, c.first);
    Mouse(QEvent::MouseButtonRelease, Slot(3, c.target), QPoint(5, 5), c.first, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(Slot(3, c.target)->text(), "Ann");
    EXPECT_EQ(Slot(1, 4)->text(), c.sourceKept ? "Ann" : "");
    EXPECT_EQ(dir.exists("Group0.4"), c.sourceKept);
  }
  EXPECT_FALSE(Window().findChild<QMenu*>("CC")->isVisible());
  EXPECT_TRUE(Opened().empty());
}

// Another writer (an import, another copy) filled the target after the
// column was loaded: the drop writes nothing, the columns show the files
// again, and the alert says that the drop was refused.
TEST_F(DragTest, ADropOntoASlotFilledMeanwhileIsRefusedAndTheColumnsReload) {
  PutContact(2, 10, {kWhite, "Imported", "1", ""});
  Drag(Slot(1, 4), QPoint(0, 10), Slot(3, 10));
  EXPECT_EQ(ReadContact(dir.path(), 2, 10)->MainEntry.Name, "Imported");
  EXPECT_EQ(ReadContact(dir.path(), 0, 4)->MainEntry.Name, "Ann");
  EXPECT_EQ(dir.read("Group0.4"), "notes of Ann");
  EXPECT_EQ(Slot(3, 10)->text(), "Imported");
  EXPECT_EQ(Slot(1, 4)->text(), "Ann");
  EXPECT_EQ(platform.alertCount, 1);
}

}  // namespace
}  // namespace korrimo
