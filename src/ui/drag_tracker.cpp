#include "ui/drag_tracker.h"

#include <QFrame>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace korrimo {
namespace {

constexpr float kDragThresholdTwips = 50;

}  // namespace

std::int16_t DragButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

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
  outline_->installEventFilter(this);
}

DragTracker::~DragTracker() {
  if (Dragging()) outline_->releaseMouse();
}

QPointF DragTracker::TwipsIn(QWidget* widget, QPoint global) const {
  const QPoint local = widget->mapFromGlobal(global);
  return {local.x() * twips_.PerPixelX(), local.y() * twips_.PerPixelY()};
}

bool DragTracker::Press(QWidget* source, const QMouseEvent& event) {
  if (Dragging()) return true;
  source_ = source;
  drag_.button = DragButton(event.button());
  drag_.x = float(event.position().x() * twips_.PerPixelX());
  drag_.y = float(event.position().y() * twips_.PerPixelY());
  return false;
}

bool DragTracker::Move(QWidget* source, const QMouseEvent& event) {
  if (Dragging()) return true;
  if (source != source_ || event.buttons() == Qt::NoButton) return false;
  const QPointF now = TwipsIn(source, event.globalPosition().toPoint());
  if (!PastDragThreshold(drag_.x, drag_.y, float(now.x()), float(now.y()))) return false;
  QWidget* dragged = rules_.start ? rules_.start(source) : nullptr;
  if (dragged == nullptr) return false;
  Begin(dragged);
  Follow(event.globalPosition().toPoint());
  return true;
}

bool DragTracker::Release(QWidget* source, const QMouseEvent& event) {
  if (Dragging()) return true;
  const bool pressedHere = source == source_;
  source_ = nullptr;
  if (pressedHere && source->rect().contains(event.position().toPoint()) && rules_.click) {
    rules_.click(source, DragButton(event.button()));
  }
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

void DragTracker::Follow(QPoint global) {
  const QPoint press(int(std::lround(drag_.x / twips_.PerPixelX())),
                     int(std::lround(drag_.y / twips_.PerPixelY())));
  outline_->move(window_->mapFromGlobal(global) - press);
}

void DragTracker::Drop(QPoint global) {
  outline_->releaseMouse();
  outline_->hide();
  source_ = nullptr;
  QWidget* dragged = std::exchange(dragged_, nullptr);
  const QPoint local = window_->mapFromGlobal(global);
  QWidget* target = window_->rect().contains(local) ? window_->childAt(local) : nullptr;
  if (rules_.drop) rules_.drop(dragged, target);
}

bool DragTracker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != outline_ || !Dragging()) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
      Follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
        Drop(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      }
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    default:
      return false;
  }
}

}  // namespace korrimo
