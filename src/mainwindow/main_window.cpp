/*
 * Fills the main window's three columns from the data files, keeps one highlighted slot and its
 * saved colour in state_.highlight, and routes the events of its child controls. Each control's
 * events come through eventFilter: the drag tracker first, then hover on slot labels or help keys,
 * then the command buttons' release. Hover, ClearHighlight and OpenEditor share state_.HoverTarget
 * and the preview, so a slot's preview is rebuilt only when the pointer reaches another slot. Key
 * releases go to the find box before the window's own F1 handling.
 */
#include "mainwindow/main_window.h"

#include "mainwindow/find_box.h"
#include "mainwindow/preview_panel.h"
#include "mainwindow/window_place_guard.h"
#include "store/notes.h"
#include "store/settings_view.h"
#include "ui/colour.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace korrimo {

// twips_ converts the layout's twip rectangles to pixels with the platform's per-axis ratios; it
// is declared after state_ and so is ready before BuildLayout places any control.
MainWindow::MainWindow(State& state, const QString& startCaption)
    : state_(state), twips_(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY()) {
  BuildLayout();
  setWindowIcon(QApplication::windowIcon());
  setWindowTitle(startCaption);
  // The window exists on the display from the start, with its title, even
  // while hidden: that title is how another copy finds this one.
  winId();
  new WindowPlaceGuard(state_, *this);
}

MainWindow::~MainWindow() = default;

// ---- columns

void MainWindow::LoadColumns() {
  // The saved colour goes back onto the old label first; done after loading, it would paint that
  // old colour over a freshly loaded label.
  ClearHighlight();
  ShowColumns(ReadColumns(state_));
}

void MainWindow::ShowColumns(const std::array<ColumnView, Column::kCount>& columns) {
  for (const Column c : kColumns) {
    const ColumnView& shown = c.Of(columns);
    ShowHeader(c, shown.header);
    for (int s = 0; s < kSlotCount; ++s) {
      // UpdateSlot writes every column that shows the same group, so a group shown in two columns
      // gets the same data in both.
      UpdateSlot(c, s, shown.entries[s].caption, shown.entries[s].colour, shown.entries[s].tag);
    }
  }
}

void MainWindow::ShowHeader(Column column, const HeaderView& look) {
  QLabel* head = column.Of(columns_).head;
  head->setText(look.caption);
  SetLabelColours(head, look.colour);
  QFont font = head->font();
  font.setBold(look.bold);
  font.setItalic(look.italic);
  head->setFont(font);
}

HeaderView MainWindow::HeaderLook(Column column) const {
  const QLabel* head = column.Of(columns_).head;
  // The colour is read back from the label's Window palette entry, the same entry the window reads
  // a slot's colour from in Hover.
  return {head->text(), ToBgr(head->palette().color(QPalette::Window)), head->font().bold(),
          head->font().italic()};
}

QPoint MainWindow::ColumnTopLeft(Column column) const {
  // pos() is the window's corner on the screen; adding the column frame's x and a y of 0 gives the
  // point on the window's top edge above that column.
  return pos() + QPoint(column.Of(columns_).frame->x(), 0);
}

void MainWindow::UpdateSlot(Column column, int slot, const QString& caption, std::int32_t colour,
                            const QString& tag) {
  // Every column showing this column's group gets the same caption, colour and tag, so copies of
  // one group never disagree.
  for (const Column c : ColumnsShowingGroupOf(state_.ColumnGroups, column)) {
    ColumnControls& col = c.Of(columns_);
    col.labels[slot]->setText(caption);
    SetLabelColours(col.labels[slot], colour);
    col.tags[slot] = tag;
  }
}

void MainWindow::ClearHighlight() {
  HighlightState& h = state_.highlight;
  // Only a highlighted slot has a column; the empty ListSlot repaints nothing.
  if (const std::optional<Column> column = h.slot.ColumnOf()) {
    SetLabelColours(column->Of(columns_).labels[h.slot.index], h.colour);
  }
  preview_->Clear();
  // Resetting to the empty slot and white makes a second ClearHighlight repaint nothing.
  h.slot = {};
  h.colour = kWhite;
}

// ---- hover and the preview's buttons

void MainWindow::Hover(Column column, int slot) {
  const ColumnControls& controls = column.Of(columns_);
  QLabel* label = controls.labels[slot];
  // Set before the same-target check so the help follows every move: "p1" over a filled slot, "p"
  // over an empty one.
  help_->QHelp(label->text().isEmpty() ? "p" : "p1");
  const ListSlot target = ListSlot::InColumn(column, slot);
  // Highlight and preview are rebuilt only on entering another slot, not on each move within one.
  if (state_.HoverTarget == target) return;
  ClearHighlight();
  // Empty slots get no highlight, yet still become the hover target and show an empty preview.
  if (!label->text().isEmpty()) {
    // Saves the label's own colour so ClearHighlight can put it back.
    state_.highlight = {target, ToBgr(label->palette().color(QPalette::Window))};
    SetSelectionColours(label);
  }
  state_.HoverTarget = target;
  preview_->Show(label->text(), SplitTag(controls.tags[slot]), NotesPreview(state_, column, slot));
  const QPoint origin = controls.frame->pos() + label->pos();
  // The preview's buttons sit over the label in window coordinates (frame position plus label
  // position), 30 twips lower.
  preview_->PlaceButtons(QRect(origin + QPoint(0, twips_.Y(30)), label->size()));
}

void MainWindow::DialFromPreview() {
  Holdfocus();
  preview_->Dial();
  // With AutoMinimize on, a dial sends the window to the tray afterwards.
  if (IsOn(state_.settings, Switch::AutoMinimize)) Minimise();
}

void MainWindow::MailFromPreview() {
  Holdfocus();
  preview_->Mail();
  Holdfocus();
  if (IsOn(state_.settings, Switch::AutoMinimize)) Minimise();
}

void MainWindow::Holdfocus() { holdfocus_->setFocus(Qt::OtherFocusReason); }

QRect MainWindow::WidgetRectTwips(const QWidget* widget) const {
  // mapTo gives the control's corner relative to this window, even for controls nested in frames.
  const QPoint at = widget->mapTo(this, QPoint(0, 0));
  return {twips_.ToTwipsX(at.x()), twips_.ToTwipsY(at.y()), twips_.ToTwipsX(widget->width()),
          twips_.ToTwipsY(widget->height())};
}

void MainWindow::RestoreDefaultCursors() {
  preview_->RestoreDefaultCursor();
  unsetCursor();
}

// ---- events

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A consumed drag event goes no further, so a press or release the tracker takes never also
  // counts as a button release.
  if (HandleDragEvent(static_cast<QWidget*>(watched), event)) return true;
  if (event->type() == QEvent::MouseMove) {
    // Slot labels run the hover rule; other controls with a help key only change the quick help.
    if (const auto slot = slotOf_.find(watched); slot != slotOf_.end()) {
      Hover(slot->column, slot->index);
    } else if (const auto key = helpKeys_.find(watched); key != helpKeys_.end()) {
      help_->QHelp(*key);
    }
  }
  // Its result is dropped: the control still receives the event.
  ButtonReleased(watched, event);
  return false;
}

// The command buttons act when the mouse is released over them.
bool MainWindow::ButtonReleased(QObject* watched, QEvent* event) {
  // Only a release inside the control counts; letting go after sliding off does nothing.
  if (event->type() != QEvent::MouseButtonRelease ||
      !static_cast<QWidget*>(watched)->rect().contains(
          static_cast<QMouseEvent*>(event)->position().toPoint())) {
    return false;
  }
  if (watched == findBtn_) {
    // No Holdfocus here: Open moves the focus itself, ending in the text box.
    findBox_->Open();
  } else if (watched == minimizeBtn_) {
    Holdfocus();
    Minimise();
  } else if (watched == optionsBtn_ || watched == upgradesBtn_ || watched == globalChangeBtn_) {
    Holdfocus();
    if (watched == optionsBtn_) emit OptionsRequested();
    if (watched == upgradesBtn_) emit AboutRequested();
    if (watched == globalChangeBtn_) emit GlobalChangeRequested();
  } else {
    return false;
  }
  return true;
}

void MainWindow::OpenEditor(Column column, int slot) {
  // The editor takes the preview's fields, so make sure they show this slot
  // even when a ClearHighlight emptied them while the pointer stayed here.
  state_.HoverTarget = {};
  Hover(column, slot);
  state_.EditTarget = ListSlot::InColumn(column, slot);
  hide();
  // The name, number and e-mail come from the preview that Hover has just filled for this slot.
  emit EditorRequested(column, slot, preview_->Name(), preview_->Number(), preview_->Email());
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
  // Space with the box closed, or Escape and Enter with it open, stop here and never reach F1
  // handling.
  if (findBox_->TakeKey(*event)) return;
  if (event->key() == Qt::Key_F1) {
    minimizeBtn_->hide();
    // F1 shows the help panel in place of Minimize without changing the QuickHelpOff setting.
    helpFrame_->show();
  }
  QWidget::keyReleaseEvent(event);
}

void MainWindow::ApplyQuickHelpMode() {
  const bool off = IsOn(state_.settings, Switch::QuickHelpOff);
  // Exactly one of the two is visible: QuickHelpOff hides the panel and shows Minimize.
  helpFrame_->setVisible(!off);
  minimizeBtn_->setVisible(off);
}

}  // namespace korrimo
