// The main window's drags and clicks of slots, headers and the preview's
// buttons: Qt events in, the rules of moves.h out.
#include "dialing/number_filter.h"
#include "mainwindow/edit.h"
#include "mainwindow/find_box.h"
#include "mainwindow/preview_panel.h"
#include "ui/colour.h"
#include "ui/drag_tracker.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace korrimo {

// Turns mouse presses, moves and releases on the slot labels, the column headers and the preview's
// buttons into drags and clicks. HandleDragEvent hands those events to the DragTracker built here,
// which calls back DragStart when a drag begins, DragDrop when it ends over a target, and Click
// otherwise. DragStart records the origin in state_.drag, and DragDrop gets the outcome from Drop,
// then redraws single slots or reloads all columns to match.
void Edit::BuildDragTracker() {
  drag_ =
      new DragTracker(this, twips_, state_.drag,
                      {[this](QWidget* source) { return DragStart(source); },
                       [this](QWidget* dragged, QWidget* target) { DragDrop(dragged, target); },
                       [this](QWidget* source, std::int16_t button) { Click(source, button); }});
}

bool Edit::HandleDragEvent(QWidget* source, QEvent* event) {
  // Controls built before the preview send events already.
  const bool draggable = slotOf_.contains(source) || HeaderColumn(source) != 0 ||
                         (preview_ != nullptr && preview_->IsButton(source));
  // Events of any other control pass on untouched.
  if (!draggable) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The tracker's answer decides whether the event is consumed.
      return drag_->Press(source, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      return drag_->Move(source, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      return drag_->Release(source, *static_cast<QMouseEvent*>(event));
    default:
      return false;
  }
}

int Edit::HeaderColumn(const QObject* control) const {
  for (int c = 0; c < 3; ++c) {
    // Headers map to columns 1..3; any other control, null included, gives 0.
    if (columns_[c].head == control) return c + 1;
  }
  return 0;
}

QWidget* Edit::DragStart(QWidget* source) {
  if (const auto slot = slotOf_.find(source); slot != slotOf_.end()) {
    // An empty slot cannot be dragged.
    if (columns_[slot->list - 1].labels[slot->index]->text().isEmpty()) return nullptr;
    state_.drag.source = slot->list;
    state_.drag.sourceSlot = slot->index;
    findBox_->HideFinds();
    return source;
  }
  if (const int column = HeaderColumn(source); column != 0) {
    // A header drag is coded as 10 plus its column, so column 3 is 13; DragDrop takes the 10 off
    // again.
    state_.drag.source = std::int16_t(10 + column);
    findBox_->HideFinds();
    return source;
  }
  // Draggit: the small buttons carry the contact of the slot they stand over.
  findBox_->HideFinds();
  // The button's pressed look is released, since the press has become a drag.
  static_cast<QAbstractButton*>(source)->setDown(false);
  const ListSlot hovered = state_.HoverTarget;
  // With no slot hovered there is no contact to carry, so no drag starts.
  if (hovered.list < 1 || hovered.list > 3) return nullptr;
  state_.drag.source = hovered.list;
  state_.drag.sourceSlot = hovered.index;
  // The slot's label, not the button, becomes the dragged widget, so the drop takes its colour
  // from that label.
  return columns_[hovered.list - 1].labels[hovered.index];
}

DropTarget Edit::DropTargetOf(const QWidget* target) const {
  if (const auto slot = slotOf_.find(target); slot != slotOf_.end()) {
    const bool empty = columns_[slot->list - 1].labels[slot->index]->text().isEmpty();
    return {DropTarget::Kind::Slot, slot->list, slot->index, empty};
  }
  if (target != nullptr && (target == trash_ || target == trashLabel_)) {
    return {DropTarget::Kind::Trash};
  }
  if (const int column = HeaderColumn(target); column != 0) {
    return {DropTarget::Kind::Header, column};
  }
  return {};
}

ShownColumn Edit::Captions(int column) const {
  ShownColumn captions;
  for (int s = 0; s < kSlotCount; ++s) captions[s] = columns_[column - 1].labels[s]->text();
  return captions;
}

void Edit::DragDrop(QWidget* dragged, QWidget* target) {
  const DragState& d = state_.drag;
  // What the user saw when letting go, before any wait for another copy.
  const int from = d.source > 10 ? d.source - 10 : d.source;
  const ShownColumn shown = from >= 1 && from <= 3 ? Captions(from) : ShownColumn{};
  switch (Drop(state_, DropTargetOf(target), shown)) {
    case DropResult::Moved:
    case DropResult::Copied: {
      ClearHighlight();
      const Column& from = columns_[d.source - 1];
      UpdateSlot(d.targetColumn, d.targetSlot, from.labels[d.sourceSlot]->text(),
                 ToBgr(dragged->palette().color(QPalette::Window)), from.tags[d.sourceSlot]);
      // With button 2 the drop copies and the source keeps its contact; otherwise the source slot
      // is emptied and painted white.
      if (d.button != 2) UpdateSlot(d.source, d.sourceSlot, {}, kWhite, {});
      break;
    }
    case DropResult::Erased:
      ClearHighlight();
      UpdateSlot(d.source, d.sourceSlot, {}, kWhite, {});
      break;
    case DropResult::GroupDeleted:
    case DropResult::ColumnsSwapped:
      LoadColumns();
      break;
    case DropResult::Changed:
      LoadColumns();
      BeepIt(state_.platform);
      break;
    case DropResult::Busy:
      BeepIt(state_.platform);
      break;
    case DropResult::Nothing:
      break;
  }
}

void Edit::Click(QWidget* source, std::int16_t button) {
  if (const auto slot = slotOf_.find(source); slot != slotOf_.end()) {
    const int column = slot->list;
    const int index = slot->index;
    // The right button only offers the slot menu, and only over a filled slot; any other button
    // opens the editor.
    if (button == 2) {
      if (!columns_[column - 1].labels[index]->text().isEmpty()) {
        cc_->popup(state_.platform.CursorPosPixels());
      }
      return;
    }
    OpenEditor(column, index);
  } else if (const int column = HeaderColumn(source); column != 0) {
    // Later, from the event loop, as dialing is: the dialogs it opens wait
    // for their answer in loops of their own.
    QTimer::singleShot(0, this, [this, column, button] { emit HeaderClicked(column, button); });
  } else if (source == preview_->DialButton()) {
    // Dialing and mail are deferred to the event loop in the same way.
    QTimer::singleShot(0, this, &Edit::DialFromPreview);
  } else if (source == preview_->EmailButton()) {
    QTimer::singleShot(0, this, &Edit::MailFromPreview);
  }
}

}  // namespace korrimo
