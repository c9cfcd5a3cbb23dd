// The main window's side of a search: a hit is shown by moving the pointer
// onto the name, so that the ordinary hover previews it.
#include "dialing/number_filter.h"
#include "mainwindow/find_box.h"
#include "mainwindow/find_rules.h"
#include "mainwindow/main_window.h"
#include "store/data_file.h"

#include <QLabel>

namespace korrimo {

void MainWindow::FindNextHit(const QString& text) {
  const FindResult result = FindNext(state_, text);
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

void MainWindow::PointAtSlot(Column column, int slot) {
  const QPoint inside = mapToGlobal(QPoint(0, 0));
  const QRect label = WidgetRectTwips(column.Of(columns_).labels[slot]);
  state_.platform.SetCursorPosPixels(PointerOnName(
      {twips_.ToTwipsX(inside.x()), twips_.ToTwipsY(inside.y())}, label.topLeft(), twips_));
  // The pointer may already stand there (the same slot of the previous hit),
  // and then no move would preview it.
  state_.HoverTarget = {};
  Hover(column, slot);
}

void MainWindow::SearchComplete() {
  emit MessageOpening();
  BeepIt(state_.platform);
  state_.platform.ShowMessage(kMainTitle, "Search complete !", MessageIcon::Information);
  emit MessageClosed();
  findBox_->Restart();
  ClearHighlight();
  LoadColumns();
}

}  // namespace korrimo
