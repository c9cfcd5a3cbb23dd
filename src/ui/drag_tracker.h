#pragma once

#include "store/drag_state.h"
#include "ui/twips.h"

#include <QObject>
#include <QPoint>

#include <functional>

class QFrame;
class QMouseEvent;
class QWidget;

namespace korrimo {

// True when a pointer at `now` has left the press point: 50 twips or more
// away horizontally or vertically.
bool PastDragThreshold(float pressX, float pressY, float nowX, float nowY);

// One window's drags, kept inside the window: the press point, the
// threshold, a mouse grab and an outline of the dragged control that
// follows the pointer, and on release the control under the pointer.
// There is no system drag loop, so plain mouse events drive it.
//
// A press and its drag follow the button that went down first; other
// buttons pressed meanwhile change nothing. The drag ends when that button
// is released. When the window hides, or an event shows that the release
// went elsewhere (the grab was lost), the drag is cancelled without a drop,
// and a press that arrived in its place acts as an ordinary press.
class DragTracker : public QObject {
 public:
  struct Rules {
    // The control a drag from the pressed `source` carries (often the source
    // itself), or null when no drag may start. Also the place to record
    // what is dragged.
    std::function<QWidget*(QWidget* source)> start;
    // A drag of `dragged` ended over `target` (null: outside the window).
    std::function<void(QWidget* dragged, QWidget* target)> drop;
    // A press and release on `source` that never became a drag.
    std::function<void(QWidget* source, Qt::MouseButton button)> click;
  };

  DragTracker(QWidget* window, const Twips& twips, DragState& drag, Rules rules);
  ~DragTracker() override;

  // The mouse events of a control that can be dragged or clicked. Each
  // returns true when the event belongs to a drag, so that the caller's
  // hover rules leave it alone.
  bool Press(QWidget* source, const QMouseEvent& event);
  bool Move(QWidget* source, const QMouseEvent& event);
  bool Release(QWidget* source, const QMouseEvent& event);

  bool Dragging() const { return dragged_ != nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True for a press or release of a button other than the followed one
  // while that one is still held.
  bool OtherButton(const QMouseEvent& event) const;
  void Begin(QWidget* dragged);
  void DragMove(const QMouseEvent& event);
  void DragRelease(const QMouseEvent& event);
  void Follow(QPoint global);
  void Drop(QPoint global);
  void Cancel();
  void Redeliver(const QMouseEvent& press);
  QPointF TwipsIn(QWidget* widget, QPoint global) const;

  QWidget* window_;
  Twips twips_;
  DragState& drag_;
  Rules rules_;
  QFrame* outline_;
  QWidget* source_ = nullptr;            // the pressed control while a button is held
  Qt::MouseButton held_ = Qt::NoButton;  // the button that pressed it
  QWidget* dragged_ = nullptr;           // what the running drag carries
};

}  // namespace korrimo
