#include "ui/drag_tracker.h"

#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace korrimo {
namespace {

constexpr float kDragThresholdTwips = 50;

}  // namespace

bool PastDragThreshold(float pressX, float pressY, float nowX, float nowY) {
  return std::abs(nowX - pressX) >= kDragThresholdTwips ||
         std::abs(nowY - pressY) >= kDragThresholdTwips;
}

DragTracker::DragTracker(QWidget* window, const Twips& twips, DragState& drag, Rules rules)
    : QObject(window),
      window_(window),
      twips_(twips),
      drag_(drag),
      rules_(std::move(rules)),
      outline_(new QFrame(window)) {
  outline_->setObjectName("DragOutline");
  outline_->setFrameShape(QFrame::Box);
  outline_->hide();
  // Moves without a button show that the drag's release went elsewhere.
  outline_->setMouseTracking(true);
  outline_->installEventFilter(this);
  // A hidden window loses the grab, and the release goes to another program.
  window_->installEventFilter(this);
}

DragTracker::~DragTracker() {
  if (Dragging()) outline_->releaseMouse();
}

QPointF DragTracker::TwipsIn(QWidget* widget, QPoint global) const {
  const QPoint local = widget->mapFromGlobal(global);
  return {local.x() * twips_.PerPixelX(), local.y() * twips_.PerPixelY()};
}

bool DragTracker::OtherButton(const QMouseEvent& event) const {
  return held_ != Qt::NoButton && event.button() != held_ && (event.buttons() & held_);
}

bool DragTracker::Press(QWidget* source, const QMouseEvent& event) {
  if (OtherButton(event)) return true;
  // With the followed button up again, a drag still under way missed its release.
  Cancel();
  source_ = source;
  held_ = event.button();
  drag_.button = event.button();
  drag_.x = float(event.position().x() * twips_.PerPixelX());
  drag_.y = float(event.position().y() * twips_.PerPixelY());
  return false;
}

bool DragTracker::Move(QWidget* source, const QMouseEvent& event) {
  if (Dragging()) {
    DragMove(event);
    return true;
  }
  if (source != source_ || !(event.buttons() & held_)) return false;
  const QPointF now = TwipsIn(source, event.globalPosition().toPoint());
  if (!PastDragThreshold(drag_.x, drag_.y, float(now.x()), float(now.y()))) return false;
  QWidget* dragged = rules_.start ? rules_.start(source) : nullptr;
  if (dragged == nullptr) return false;
  Begin(dragged);
  Follow(event.globalPosition().toPoint());
  return true;
}

bool DragTracker::Release(QWidget* source, const QMouseEvent& event) {
  if (Dragging()) {
    DragRelease(event);
    return true;
  }
  if (OtherButton(event)) return true;
  const bool clicked = source == source_ && event.button() == held_ &&
                       source->rect().contains(event.position().toPoint());
  source_ = nullptr;
  held_ = Qt::NoButton;
  if (clicked && rules_.click) rules_.click(source, event.button());
  return false;
}

void DragTracker::Begin(QWidget* dragged) {
  dragged_ = dragged;
  outline_->setGeometry(QRect(dragged->mapTo(window_, QPoint(0, 0)), dragged->size()));
  outline_->raise();
  outline_->show();
  // The outline takes every mouse event until the release, wherever the
  // pointer goes; the controls underneath see none of them.
  outline_->grabMouse();
}

void DragTracker::DragMove(const QMouseEvent& event) {
  if (event.buttons() & held_) {
    Follow(event.globalPosition().toPoint());
  } else {
    Cancel();  // its release went elsewhere
  }
}

void DragTracker::DragRelease(const QMouseEvent& event) {
  if (event.button() == held_) {
    Drop(event.globalPosition().toPoint());
  } else if (!(event.buttons() & held_)) {
    Cancel();  // its release went elsewhere
  }
}

void DragTracker::Follow(QPoint global) {
  const QPoint press(int(std::lround(drag_.x / twips_.PerPixelX())),
                     int(std::lround(drag_.y / twips_.PerPixelY())));
  outline_->move(window_->mapFromGlobal(global) - press);
}

void DragTracker::Drop(QPoint global) {
  QWidget* dragged = dragged_;
  Cancel();
  const QPoint local = window_->mapFromGlobal(global);
  QWidget* target = window_->rect().contains(local) ? window_->childAt(local) : nullptr;
  if (rules_.drop) rules_.drop(dragged, target);
}

void DragTracker::Cancel() {
  if (Dragging()) {
    outline_->releaseMouse();
    outline_->hide();
  }
  source_ = nullptr;
  held_ = Qt::NoButton;
  dragged_ = nullptr;
}

// The grab brought the press to the outline; once the drag is gone, it
// belongs to whatever lies under the pointer, in this window or another of
// the program's, and goes there as the system would have sent it.
void DragTracker::Redeliver(const QMouseEvent& press) {
  QWindow* window = QGuiApplication::topLevelAt(press.globalPosition().toPoint());
  if (window == nullptr) return;
  const QPointF at = window->mapFromGlobal(press.globalPosition());
  QMouseEvent again(press.type(), at, at, press.globalPosition(), press.button(), press.buttons(),
                    press.modifiers(), press.pointingDevice());
  QCoreApplication::sendEvent(window, &again);
}

bool DragTracker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    if (event->type() == QEvent::Hide) Cancel();
    return false;
  }
  if (watched != outline_ || !Dragging()) return false;
  // Only mouse events are cast, once their type is known.
  const auto mouse = [event]() -> const QMouseEvent& { return *static_cast<QMouseEvent*>(event); };
  switch (event->type()) {
    case QEvent::MouseMove:
      DragMove(mouse());
      return true;
    case QEvent::MouseButtonRelease:
      DragRelease(mouse());
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!OtherButton(mouse())) {
        Cancel();
        Redeliver(mouse());
      }
      return true;
    default:
      return false;
  }
}

}  // namespace korrimo
