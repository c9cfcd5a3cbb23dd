// The main window's find box: Qt events in, the find cursor of find_rules.h
// out. A hit is shown by moving the pointer onto the name.
#include "dialing/number_filter.h"
#include "mainwindow/edit.h"
#include "mainwindow/find_rules.h"
#include "store/data_file.h"
#include "ui/twips_layout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace korrimo {

// Runs the find box: BuildFinder lays out the frame, its text box and its Cancel button, and
// FindEvent routes key releases in the text box to FindKey and releases over the Find and Cancel
// buttons to ShowFinds and CancelFinds. The search position lives in state_.find and is moved by
// OpenFind, FindNext, RestartFind and CancelFind. Each Enter steps to the next hit, which is
// previewed under the pointer, or reports that the search is complete.
void Edit::BuildFinder() {
  finderFrame_->setFrameShape(QFrame::Box);
  finderFrame_->setAutoFillBackground(true);
  AddLabel(finderFrame_, "FinderLabel(0)", QRect(120, 180, 3312, 240), false)
      ->setText("Find what:");
  finderText_ =
      TwipsLayout(twips_).TextBox(finderFrame_, "FinderText", QRect(120, 480, 3312, 300), 32767);
  // The window's filter sees the text box's key releases before the box itself does.
  finderText_->installEventFilter(this);
  AddLabel(finderFrame_, "FinderLabel(1)", QRect(120, 900, 2040, 240), false)
      ->setText("To find and find next:");
  QLabel* press = AddLabel(finderFrame_, "FinderLabel(2)", QRect(120, 1152, 2040, 240), false);
  press->setText("Press ENTER");
  QFont bold = press->font();
  bold.setBold(true);
  press->setFont(bold);
  cancelFindBtn_ = AddButton(finderFrame_, "CancelFindBtn", "Cancel", QRect(2220, 900, 1212, 492));
}

bool Edit::FindEvent(QObject* watched, QEvent* event) {
  // The text box would take the keys the window acts on.
  if (watched == finderText_ && event->type() == QEvent::KeyRelease) {
    return FindKey(static_cast<QKeyEvent*>(event));
  }
  if (event->type() != QEvent::MouseButtonRelease) return false;
  if (watched != findBtn_ && watched != cancelFindBtn_) return false;
  const auto* button = static_cast<QPushButton*>(watched);
  // A release after the pointer slid off the button does nothing, and returning false lets the
  // button still handle its own release.
  if (!button->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    return false;
  }
  if (button == findBtn_) ShowFinds();
  if (button == cancelFindBtn_) CancelFinds();
  return false;
}

bool Edit::FindKey(const QKeyEvent* event) {
  if (event->isAutoRepeat()) return false;
  const int key = event->key();
  if (state_.find.active == 0) {
    // With no find open, only Space acts: it opens the box.
    if (key != Qt::Key_Space) return false;
    ShowFinds();
    return true;
  }
  if (key == Qt::Key_Escape) {
    CancelFinds();
    return true;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  // When skipEnter is set, one Enter is swallowed and the flag is cleared, with no search step.
  if (state_.find.skipEnter == 1) {
    state_.find.skipEnter = 0;
    return true;
  }
  ClearHighlight();
  FindNextHit();
  return true;
}

void Edit::ShowFinds() {
  Holdfocus();
  if (finderFrame_->isVisible()) {
    // Pressed again while open, the box keeps its text and selects it for retyping; opened afresh,
    // it starts empty and OpenFind starts a new search.
    finderText_->selectAll();
  } else {
    finderText_->clear();
    finderFrame_->show();
    finderFrame_->raise();
    OpenFind(state_);
  }
  finderText_->setFocus(Qt::OtherFocusReason);
}

void Edit::CancelFinds() {
  finderFrame_->hide();
  CancelFind(state_);
  Holdfocus();
  ClearHighlight();
  LoadColumns();
}

void Edit::FindNextHit() {
  const FindResult result = FindNext(state_, finderText_->text());
  switch (result.kind) {
    case FindResult::Kind::Hit:
      if (result.loadColumn3) LoadColumns();
      PointAtSlot(result.column, result.slot);
      break;
    case FindResult::Kind::Complete:
      SearchComplete();
      break;
    case FindResult::Kind::Ignored:
      break;
  }
}

void Edit::PointAtSlot(int column, int slot) {
  const QPoint inside = mapToGlobal(QPoint(0, 0));
  const QRect label = WidgetRectTwips(columns_[column - 1].labels[slot]);
  state_.platform.SetCursorPosPixels(PointerOnName(
      {twips_.ToTwipsX(inside.x()), twips_.ToTwipsY(inside.y())}, label.topLeft(), twips_));
  // The pointer may already stand there (the same slot of the previous hit),
  // and then no move would preview it.
  state_.HoverTarget = {};
  Hover(column, slot);
}

void Edit::SearchComplete() {
  // The clock is stopped while the message box waits and restarted afterwards only if it was
  // running.
  const bool ticking = timer1_.isActive();
  timer1_.stop();
  BeepIt(state_.platform);
  state_.platform.ShowMessage(kMainTitle, "Search complete !", MessageIcon::Information);
  if (ticking) StartClock();
  finderText_->selectAll();
  RestartFind(state_);
  ClearHighlight();
  LoadColumns();
}

}  // namespace korrimo
