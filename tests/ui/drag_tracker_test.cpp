/*
 * Tests the drag tracker: a press, moves and a release on a control become either a click or, past
 * a 50-twip move, a drag that shows an outline, grabs the mouse and drops on the control under the
 * pointer. The fixture routes two labels' mouse events to the tracker through an event filter and
 * records the tracker's drop and click callbacks. Send hands events straight to a widget, while
 * Mouse goes through the window as the system does; the later tests use Mouse to lose a drag's
 * release or press extra buttons during it.
 */
#include "ui/drag_tracker.h"

#include "ui/drag_mouse.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace korrimo {
namespace {

// Hands the labels' mouse events to the tracker, as a window does.
class Forwarder : public QObject {
 public:
  // Holds a reference to the fixture's pointer, not its value: the filter is built before SetUp
  // makes the tracker and must see the tracker once it exists.
  explicit Forwarder(DragTracker*& tracker) : tracker_(tracker) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter is installed only on the two labels, so the watched object is a widget.
    auto* source = static_cast<QWidget*>(watched);
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (mouse == nullptr) return false;
    // The tracker's answer is the filter's, so an event it takes never reaches the label.
    if (event->type() == QEvent::MouseButtonPress) return tracker_->Press(source, *mouse);
    if (event->type() == QEvent::MouseMove) return tracker_->Move(source, *mouse);
    if (event->type() == QEvent::MouseButtonRelease) return tracker_->Release(source, *mouse);
    return false;
  }

 private:
  DragTracker*& tracker_;
};

class DragTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.setGeometry(100, 100, 400, 300);
    a_ = new QLabel("a", &window_);
    a_->setGeometry(10, 10, 100, 20);
    b_ = new QLabel("b", &window_);
    b_->setGeometry(10, 200, 100, 20);
    for (QLabel* label : {a_, b_}) label->installEventFilter(&forwarder_);
    // The three callbacks, in this order: what a drag from a source carries (nullptr refuses the
    // drag, and carried_ stands in for the source when set), a drop of the carried control on a
    // target, and a click with its button.
    tracker_ = new DragTracker(
        &window_, Twips(15, 15), drag_,
        {[this](QWidget* source) { return draggable_ ? carried_ ? carried_ : source : nullptr; },
         [this](QWidget* s, QWidget* t) {
           drops_.push_back({s, t});
         },
         [this](QWidget* s, Qt::MouseButton b) {
           clicks_.push_back({s, b});
         }});
    window_.show();
  }

  // Sends an event where the system would: to the grabbing widget if any,
  // else to the pressed label, which holds the mouse while a button is down.
  void Send(QEvent::Type type, QWidget* over, QPoint local, Qt::MouseButton button,
            Qt::MouseButtons held) {
    // Without a grab every event goes to a_, the label all Press calls use, while the point is
    // taken over `over`, so a release over b_ still reaches a_ with b_'s screen position.
    QWidget* to = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : a_;
    const QPoint global = over->mapToGlobal(local);
    QMouseEvent event(type, to->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
  }
  void Press(QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, a_, local, button, button);
  }
  void MoveTo(QWidget* over, QPoint local, Qt::MouseButton held = Qt::LeftButton) {
    Send(QEvent::MouseMove, over, local, Qt::NoButton, held);
  }
  void ReleaseOver(QWidget* over, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseButtonRelease, over, local, button, Qt::NoButton);
  }

  // The same, through the window, as the system sends them.
  void Mouse(QEvent::Type type, QWidget* over, QPoint local, Qt::MouseButton button,
             Qt::MouseButtons held) {
    test::SystemMouse(window_, type, over->mapToGlobal(local), button, held);
  }
  // Presses on a_ and moves far enough to drag it; the release is left out.
  void StartDrag(Qt::MouseButton button) {
    // The 20-pixel move is 300 twips, well past the 50-twip threshold.
    Mouse(QEvent::MouseButtonPress, a_, QPoint(20, 10), button, button);
    Mouse(QEvent::MouseMove, a_, QPoint(20, 30), Qt::NoButton, button);
  }
  void ClickB(Qt::MouseButton button) {
    Mouse(QEvent::MouseButtonPress, b_, QPoint(5, 5), button, button);
    Mouse(QEvent::MouseButtonRelease, b_, QPoint(5, 5), button, Qt::NoButton);
  }
  bool Cancelled() {
    // A cancelled drag leaves no drag, no shown outline and no grab; the outline is looked up by
    // name, and every test here calls this after a drag has made it.
    return !tracker_->Dragging() && !window_.findChild<QWidget*>("DragOutline")->isVisible() &&
           QWidget::mouseGrabber() == nullptr;
  }

  QWidget window_;
  QLabel* a_ = nullptr;
  QLabel* b_ = nullptr;
  DragState drag_;
  DragTracker* tracker_ = nullptr;
  // Declared after tracker_, whose reference it keeps.
  Forwarder forwarder_{tracker_};
  bool draggable_ = true;
  QWidget* carried_ = nullptr;
  std::vector<std::pair<QWidget*, QWidget*>> drops_;
  std::vector<std::pair<QWidget*, Qt::MouseButton>> clicks_;
};

TEST(DragThreshold, FiftyTwipsInEitherDirectionStartsADrag) {
  struct Case {
    float dx, dy;
    bool drag;
  };
  // The threshold is per axis: 49 by 49 is some 69 twips diagonally yet no drag, while 50 on one
  // axis alone is enough.
  for (const Case c :
       {Case{49, 49, false}, Case{50, 0, true}, Case{0, 50, true}, Case{-50, 0, true},
        Case{0, -50, true}, Case{49.9f, -49.9f, false}, Case{0, 0, false}}) {
    EXPECT_EQ(PastDragThreshold(100, 200, 100 + c.dx, 200 + c.dy), c.drag) << c.dx << "," << c.dy;
  }
}

TEST_F(DragTrackerTest, APressRecordsTheButtonAndThePointInTwips) {
  Press(QPoint(4, 6), Qt::RightButton);
  EXPECT_EQ(drag_.button, Qt::RightButton);
  // Local pixels (4, 6) at 15 twips each give 60 and 90, so the point is in the pressed control's
  // coordinates, not the window's.
  EXPECT_FLOAT_EQ(drag_.x, 60);
  EXPECT_FLOAT_EQ(drag_.y, 90);
}

// Buttons beyond the usual three are followed and reported like them; the
// windows decide what each one does.
TEST_F(DragTrackerTest, EveryButtonIsRecordedAndClickedAsPressed) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::BackButton}) {
    SCOPED_TRACE(button);
    clicks_.clear();
    ClickB(button);
    EXPECT_EQ(drag_.button, button);
    EXPECT_EQ(clicks_, (std::vector<std::pair<QWidget*, Qt::MouseButton>>{{b_, button}}));
  }
}

TEST_F(DragTrackerTest, SmallMovesStayAClickOnRelease) {
  Press(QPoint(20, 10));
  MoveTo(a_, QPoint(23, 13));  // 45 twips each way
  EXPECT_FALSE(tracker_->Dragging());
  ReleaseOver(a_, QPoint(23, 13));
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0].first, a_);
  EXPECT_EQ(clicks_[0].second, Qt::LeftButton);
  EXPECT_TRUE(drops_.empty());
}

TEST_F(DragTrackerTest, AReleaseAwayFromThePressedControlIsNoClick) {
  Press(QPoint(20, 10));
  // Thirty pixels down lies past a_'s 20-pixel height, so the release is away from the pressed
  // control.
  ReleaseOver(a_, QPoint(20, 40));
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(DragTrackerTest, ADragGrabsTheMouseShowsAnOutlineAndDropsOnTheControlUnderThePointer) {
  Press(QPoint(20, 10));
  MoveTo(a_, QPoint(20, 14));  // 60 twips down
  ASSERT_TRUE(tracker_->Dragging());
  QWidget* outline = window_.findChild<QWidget*>("DragOutline");
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->isVisible());
  EXPECT_EQ(QWidget::mouseGrabber(), outline);
  // The outline takes the carried control's size.
  EXPECT_EQ(outline->size(), a_->size());

  // The outline follows the pointer, keeping the press point under it.
  MoveTo(b_, QPoint(30, 5));
  // b_ at (10, 200) plus (30, 5) less the press offset (20, 10) puts the outline at (20, 195).
  EXPECT_EQ(outline->pos(), b_->pos() + QPoint(30, 5) - QPoint(20, 10));

  ReleaseOver(b_, QPoint(30, 5));
  EXPECT_FALSE(tracker_->Dragging());
  EXPECT_FALSE(outline->isVisible());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].first, a_);
  EXPECT_EQ(drops_[0].second, b_);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(DragTrackerTest, ADropOutsideTheWindowOrOnTheBackgroundHasNoTarget) {
  Press(QPoint(20, 10));
  // Window point (30, 110) lies between a_ (rows 10 to 30) and b_ (rows 200 to 220), on the
  // background.
  MoveTo(a_, QPoint(20, 100));
  ReleaseOver(a_, QPoint(20, 100));  // the window's background
  Press(QPoint(20, 10));
  // Window x 910 is past the window's 400-pixel width.
  MoveTo(a_, QPoint(900, 10));
  ReleaseOver(a_, QPoint(900, 10));  // beyond the window's right edge
  ASSERT_EQ(drops_.size(), 2u);
  EXPECT_EQ(drops_[0].second, nullptr);
  EXPECT_EQ(drops_[1].second, nullptr);
}

TEST_F(DragTrackerTest, ARefusedStartLeavesAClick) {
  draggable_ = false;
  Press(QPoint(20, 10));
  // Forty pixels is 600 twips, past the threshold, yet the refused start keeps it a press.
  MoveTo(a_, QPoint(60, 10));
  EXPECT_FALSE(tracker_->Dragging());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  ReleaseOver(a_, QPoint(60, 10));
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(DragTrackerTest, ADragStartedOnOneControlCanCarryAnother) {
  carried_ = b_;  // as a small button over a name carries the name
  Press(QPoint(20, 10));
  MoveTo(a_, QPoint(20, 30));
  QWidget* outline = window_.findChild<QWidget*>("DragOutline");
  EXPECT_EQ(outline->size(), b_->size());
  // The drop names the carried b_ as source and a_, under the pointer, as target.
  ReleaseOver(a_, QPoint(5, 5));
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].first, b_);
  EXPECT_EQ(drops_[0].second, a_);
}

TEST_F(DragTrackerTest, AMoveWithoutAHeldButtonNeverDrags) {
  Press(QPoint(20, 10));
  // Seventy pixels with no button held, so this move is not taken for a drag.
  MoveTo(a_, QPoint(90, 10), Qt::NoButton);
  EXPECT_FALSE(tracker_->Dragging());
}

TEST_F(DragTrackerTest, HidingTheWindowCancelsTheDragAndTheNextClickIsAClick) {
  StartDrag(Qt::LeftButton);
  ASSERT_TRUE(tracker_->Dragging());
  window_.hide();  // the release goes to another program
  EXPECT_TRUE(Cancelled());
  window_.show();
  // The cancelled drag leaves nothing behind: the next press and release make one click and no
  // drop.
  ClickB(Qt::LeftButton);
  EXPECT_TRUE(drops_.empty());
  EXPECT_EQ(clicks_, (std::vector<std::pair<QWidget*, Qt::MouseButton>>{{b_, Qt::LeftButton}}));
}

// The grab lost without a word: the first event without the drag's button
// shows that its release went elsewhere.
TEST_F(DragTrackerTest, AnEventWithoutTheDragsButtonCancelsItAndAPressStaysAPress) {
  struct Case {
    Qt::MouseButton drag;
    Qt::MouseButton next;  // pressed on b_; NoButton: a move over b_
  };
  for (const Case c : {Case{Qt::LeftButton, Qt::LeftButton}, Case{Qt::LeftButton, Qt::RightButton},
                       Case{Qt::RightButton, Qt::LeftButton}, Case{Qt::LeftButton, Qt::NoButton}}) {
    SCOPED_TRACE(testing::Message() << c.drag << " then " << c.next);
    clicks_.clear();
    StartDrag(c.drag);
    ASSERT_TRUE(tracker_->Dragging());
    // A plain move with no button held is enough to cancel.
    if (c.next == Qt::NoButton) {
      Mouse(QEvent::MouseMove, b_, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
      EXPECT_TRUE(Cancelled());
    }
    // After the cancelling move, a left click follows.
    const Qt::MouseButton click = c.next == Qt::NoButton ? Qt::LeftButton : c.next;
    Mouse(QEvent::MouseButtonPress, b_, QPoint(5, 5), click, click);
    EXPECT_TRUE(Cancelled());
    // The press after the lost drag is recorded afresh, with its own button.
    EXPECT_EQ(drag_.button, click);
    Mouse(QEvent::MouseButtonRelease, b_, QPoint(5, 5), click, Qt::NoButton);
    EXPECT_TRUE(drops_.empty());
    EXPECT_EQ(clicks_, (std::vector<std::pair<QWidget*, Qt::MouseButton>>{{b_, click}}));
  }
}

TEST_F(DragTrackerTest, ASecondButtonChangesNeitherThePressNorTheDrag) {
  struct Case {
    Qt::MouseButton first, second;
  };
  for (const Case c : {Case{Qt::LeftButton, Qt::RightButton}, Case{Qt::RightButton, Qt::LeftButton},
                       Case{Qt::LeftButton, Qt::MiddleButton}}) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    drops_.clear();
    const Qt::MouseButtons both = c.first | c.second;
    Mouse(QEvent::MouseButtonPress, a_, QPoint(20, 10), c.first, c.first);
    // The second press, 40 pixels on, leaves the recorded point at 20 pixels, that is 300 twips.
    Mouse(QEvent::MouseButtonPress, a_, QPoint(60, 15), c.second, both);
    EXPECT_EQ(drag_.button, c.first);
    EXPECT_FLOAT_EQ(drag_.x, 300);
    Mouse(QEvent::MouseButtonRelease, a_, QPoint(60, 15), c.second, c.first);
    // Moving 20 pixels with the first button still held starts the drag.
    Mouse(QEvent::MouseMove, a_, QPoint(20, 30), Qt::NoButton, c.first);
    ASSERT_TRUE(tracker_->Dragging());
    Mouse(QEvent::MouseButtonPress, a_, QPoint(20, 40), c.second, both);
    // Releasing the second button over b_ neither drops nor ends the drag.
    Mouse(QEvent::MouseButtonRelease, b_, QPoint(5, 5), c.second, c.first);
    EXPECT_TRUE(tracker_->Dragging());
    EXPECT_EQ(drag_.button, c.first);
    Mouse(QEvent::MouseButtonRelease, b_, QPoint(5, 5), c.first, Qt::NoButton);
    EXPECT_EQ(drops_, (std::vector<std::pair<QWidget*, QWidget*>>{{a_, b_}}));
    EXPECT_TRUE(clicks_.empty());
  }
}

TEST_F(DragTrackerTest, TheDragEndsWhenItsButtonIsReleasedWhateverElseIsHeld) {
  StartDrag(Qt::LeftButton);
  const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
  Mouse(QEvent::MouseButtonPress, a_, QPoint(20, 30), Qt::RightButton, both);
  Mouse(QEvent::MouseMove, b_, QPoint(5, 5), Qt::NoButton, both);
  // Releasing the drag's button ends it with a drop on b_, although the right button is still
  // down.
  Mouse(QEvent::MouseButtonRelease, b_, QPoint(5, 5), Qt::LeftButton, Qt::RightButton);
  EXPECT_TRUE(Cancelled());
  EXPECT_EQ(drops_, (std::vector<std::pair<QWidget*, QWidget*>>{{a_, b_}}));
  // The right button was pressed during the drag, so its later release makes no click and no
  // second drop.
  Mouse(QEvent::MouseMove, a_, QPoint(5, 5), Qt::NoButton, Qt::RightButton);
  Mouse(QEvent::MouseButtonRelease, a_, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(drops_.size(), 1u);
  EXPECT_TRUE(clicks_.empty());
}

}  // namespace
}  // namespace korrimo
