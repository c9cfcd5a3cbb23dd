// The main window's drags and clicks of slots, headers and the preview's
// buttons: Qt events in, the rules of moves.h out.
#include "dialing/number_filter.h"
#include "mainwindow/find_box.h"
#include "mainwindow/main_window.h"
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

// The tracker keeps its progress in state_.drag and calls back: DragStart returns the widget to
// drag or nullptr to refuse, then either DragDrop or Click ends the gesture.
void MainWindow::BuildDragTracker() {
  drag_ =
      new DragTracker(this, twips_, state_.drag,
                      {[this](QWidget* source) { return DragStart(source); },
                       [this](QWidget* dragged, QWidget* target) { DragDrop(dragged, target); },
                       [this](QWidget* source, Qt::MouseButton button) { Click(source, button); }});
}

bool MainWindow::HandleDragEvent(QWidget* source, QEvent* event) {
  // Controls built before the preview send events already.
  const bool draggable = slotOf_.contains(source) || HeaderColumn(source) ||
                         (preview_ != nullptr && preview_->IsButton(source));
  // Other controls' events go on to the hover and button handling in eventFilter.
  if (!draggable) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return drag_->Press(source, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      return drag_->Move(source, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      return drag_->Release(source, *static_cast<QMouseEvent*>(event));
    default:
      return false;
  }
}

std::optional<Column> MainWindow::HeaderColumn(const QObject* control) const {
  for (const Column c : kColumns) {
    if (c.Of(columns_).head == control) return c;
  }
  return std::nullopt;
}

QWidget* MainWindow::DragStart(QWidget* source) {
  if (const auto slot = slotOf_.find(source); slot != slotOf_.end()) {
    // An empty slot cannot be dragged.
    if (slot->column.Of(columns_).labels[slot->index]->text().isEmpty()) return nullptr;
    state_.drag.source = DragSource::Contact(slot->column, slot->index);
    // HideFinds closes the find box but leaves column 3 showing the group it has.
    findBox_->HideFinds();
    return source;
  }
  if (const std::optional<Column> column = HeaderColumn(source)) {
    state_.drag.source = DragSource::Header(*column);
    findBox_->HideFinds();
    return source;
  }
  // Draggit: the small buttons carry the contact of the slot they stand over.
  findBox_->HideFinds();
  // Un-press the button so it does not stay drawn down during the drag.
  static_cast<QAbstractButton*>(source)->setDown(false);
  const ListSlot hovered = state_.HoverTarget;
  const std::optional<Column> column = hovered.ColumnOf();
  if (!column) return nullptr;
  state_.drag.source = DragSource::Contact(*column, hovered.index);
  // The hovered slot's label becomes the dragged widget, so the drop reads that label's colour;
  // with no hovered slot the drag is refused.
  return column->Of(columns_).labels[hovered.index];
}

DropTarget MainWindow::DropTargetOf(const QWidget* target) const {
  if (const auto slot = slotOf_.find(target); slot != slotOf_.end()) {
    const bool empty = slot->column.Of(columns_).labels[slot->index]->text().isEmpty();
    return {DropTarget::Kind::Slot, slot->column, slot->index, empty};
  }
  // target is null when the drop lands on no control.
  if (target != nullptr && (target == trash_ || target == trashLabel_)) {
    return {DropTarget::Kind::Trash};
  }
  if (const std::optional<Column> column = HeaderColumn(target)) {
    return {DropTarget::Kind::Header, *column};
  }
  // Anywhere else gives the default target.
  return {};
}

ShownColumn MainWindow::Captions(Column column) const {
  ShownColumn captions;
  for (int s = 0; s < kSlotCount; ++s) captions[s] = column.Of(columns_).labels[s]->text();
  return captions;
}

void MainWindow::DragDrop(QWidget* dragged, QWidget* target) {
  const DragState& d = state_.drag;
  // What the user saw when letting go, before any wait for another copy.
  const DragSource from = d.source;
  const std::optional<Column> fromColumn = from.ColumnOf();
  // A source with no column gives empty captions.
  const ShownColumn shown = fromColumn ? Captions(*fromColumn) : ShownColumn{};
  switch (const DropResult result = Drop(state_, DropTargetOf(target), shown)) {
    case DropResult::Moved:
    case DropResult::Copied: {
      ClearHighlight();
      // d refers into state_, so targetColumn and targetSlot are read as Drop left them.
      const ColumnControls& controls = from.column.Of(columns_);
      UpdateSlot(d.targetColumn, d.targetSlot, controls.labels[from.slot]->text(),
                 ToBgr(dragged->palette().color(QPalette::Window)), controls.tags[from.slot]);
      // Emptied after the copy: done first, the target would receive a blank caption.
      if (result == DropResult::Moved) UpdateSlot(from.column, from.slot, {}, kWhite, {});
      break;
    }
    case DropResult::Erased:
      ClearHighlight();
      UpdateSlot(from.column, from.slot, {}, kWhite, {});
      break;
    case DropResult::GroupDeleted:
    case DropResult::ColumnsSwapped:
      // A deleted or swapped group changes whole columns, so all are reloaded.
      LoadColumns();
      break;
    case DropResult::Changed:
      LoadColumns();
      // A changed column is reloaded and the beep tells the user the drop did not go through as
      // made.
      BeepIt(state_.platform);
      break;
    case DropResult::Busy:
      BeepIt(state_.platform);
      break;
    case DropResult::Nothing:
      break;
  }
}

void MainWindow::Click(QWidget* source, Qt::MouseButton button) {
  if (const auto slot = slotOf_.find(source); slot != slotOf_.end()) {
    const Column column = slot->column;
    const int index = slot->index;
    if (button == Qt::RightButton) {
      if (!column.Of(columns_).labels[index]->text().isEmpty()) {
        // A right click pops the slot menu at the pointer over a filled slot only; it never opens
        // the editor.
        slotMenu_->popup(state_.platform.CursorPosPixels());
      }
      return;
    }
    // Any other button opens the editor.
    OpenEditor(column, index);
  } else if (const std::optional<Column> column = HeaderColumn(source)) {
    // Later, from the event loop, as dialing is: the dialogs it opens wait
    // for their answer in loops of their own.
    QTimer::singleShot(0, this,
                       [this, column = *column, button] { emit HeaderClicked(column, button); });
  } else if (source == preview_->DialButton()) {
    // Dial and e-mail are deferred in the same way.
    QTimer::singleShot(0, this, &MainWindow::DialFromPreview);
  } else if (source == preview_->EmailButton()) {
    QTimer::singleShot(0, this, &MainWindow::MailFromPreview);
  }
}

}  // namespace korrimo
