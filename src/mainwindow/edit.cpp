/*
 * The main window: three columns of slot labels, a preview panel, a find box and command buttons.
 * One event filter watches the child widgets. A mouse move over a slot calls Hover, which
 * highlights the label, records the target in the shared State and fills the preview. A release
 * over a command button acts on it or emits a signal. Column contents come from ReadColumns, and
 * UpdateSlot copies them to every column that shows the same group. ClearHighlight must run before
 * a new highlight so the previous label gets its colour back.
 */
#include "mainwindow/edit.h"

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

Edit::Edit(State& state, const QString& startCaption)
    : state_(state), twips_(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY()) {
  BuildLayout();
  setWindowIcon(QApplication::windowIcon());
  setWindowTitle(startCaption);
  // The window exists on the display from the start, with its title, even
  // while hidden: that title is how another copy finds this one.
  winId();
  new WindowPlaceGuard(state_, *this);
}

Edit::~Edit() = default;

// ---- columns

void Edit::LoadColumns() {
  // Clearing first restores the highlighted label's colour and empties the preview, as the
  // reloaded labels may no longer match the old hover.
  ClearHighlight();
  ShowColumns(ReadColumns(state_));
}

void Edit::ShowColumns(const std::array<ColumnView, 3>& columns) {
  for (int c = 0; c < 3; ++c) {
    // Columns are numbered from 1 in these calls and indexed from 0 in columns_, hence c + 1 here
    // and column - 1 in the helpers.
    ShowHeader(c + 1, columns[c].header);
    for (int s = 0; s < kSlotCount; ++s) {
      UpdateSlot(c + 1, s, columns[c].entries[s].caption, columns[c].entries[s].colour,
                 columns[c].entries[s].tag);
    }
  }
}

void Edit::ShowHeader(int column, const HeaderView& look) {
  QLabel* head = columns_[column - 1].head;
  head->setText(look.caption);
  SetLabelColours(head, look.colour);
  QFont font = head->font();
  font.setBold(look.bold);
  font.setItalic(look.italic);
  head->setFont(font);
}

HeaderView Edit::HeaderLook(int column) const {
  const QLabel* head = columns_[column - 1].head;
  // Reads the look back from the label itself, with its background colour turned into BGR.
  return {head->text(), ToBgr(head->palette().color(QPalette::Window)), head->font().bold(),
          head->font().italic()};
}

QPoint Edit::ColumnTopLeft(int column) const {
  return pos() + QPoint(columns_[column - 1].frame->x(), 0);
}

void Edit::UpdateSlot(int column, int slot, const QString& caption, std::int32_t colour,
                      const QString& tag) {
  // Writes the caption, colour and tag into every column that shows this slot's group, so two
  // columns on one group stay alike.
  for (const int c : ColumnsShowingGroupOf(state_.ColumnGroups, column)) {
    Column& col = columns_[c - 1];
    col.labels[slot]->setText(caption);
    SetLabelColours(col.labels[slot], colour);
    col.tags[slot] = tag;
  }
}

void Edit::ClearHighlight() {
  HighlightState& h = state_.highlight;
  // list 0 means nothing is highlighted; only 1 to 3 name a label whose saved colour is put back.
  if (h.list >= 1 && h.list <= 3) SetLabelColours(columns_[h.list - 1].labels[h.index], h.colour);
  preview_->Clear();
  h.list = 0;
  h.colour = kWhite;
}

// ---- hover and the preview's buttons

void Edit::Hover(int column, int slot) {
  QLabel* label = columns_[column - 1].labels[slot];
  help_->QHelp(label->text().isEmpty() ? "p" : "p1");
  const ListSlot target{std::int16_t(column), std::int16_t(slot)};
  // Further moves over the same slot stop here after the help update, so the preview is not
  // rebuilt on each mouse move.
  if (state_.HoverTarget == target) return;
  ClearHighlight();
  if (!label->text().isEmpty()) {
    // The label's own background is saved before the selection colours replace it, so that
    // ClearHighlight can restore it.
    state_.highlight = {target.list, target.index, ToBgr(label->palette().color(QPalette::Window))};
    SetSelectionColours(label);
  }
  state_.HoverTarget = target;
  preview_->Show(label->text(), SplitTag(columns_[column - 1].tags[slot]),
                 NotesPreview(state_, column, slot));
  const QPoint origin = columns_[column - 1].frame->pos() + label->pos();
  // The preview's buttons are placed over the slot label's rectangle, 30 twips lower.
  preview_->PlaceButtons(QRect(origin + QPoint(0, twips_.Y(30)), label->size()));
}

void Edit::DialFromPreview() {
  Holdfocus();
  preview_->Dial();
  if (IsOn(state_.settings, Switch::AutoMinimize)) Minimise();
}

void Edit::MailFromPreview() {
  Holdfocus();
  preview_->Mail();
  Holdfocus();
  if (IsOn(state_.settings, Switch::AutoMinimize)) Minimise();
}

void Edit::Holdfocus() { holdfocus_->setFocus(Qt::OtherFocusReason); }

QRect Edit::WidgetRectTwips(const QWidget* widget) const {
  const QPoint at = widget->mapTo(this, QPoint(0, 0));
  return {twips_.ToTwipsX(at.x()), twips_.ToTwipsY(at.y()), twips_.ToTwipsX(widget->width()),
          twips_.ToTwipsY(widget->height())};
}

void Edit::RestoreDefaultCursors() {
  preview_->RestoreDefaultCursor();
  unsetCursor();
}

// ---- events

bool Edit::eventFilter(QObject* watched, QEvent* event) {
  // Drag handling comes first, and an event it takes goes no further.
  if (HandleDragEvent(static_cast<QWidget*>(watched), event)) return true;
  if (event->type() == QEvent::MouseMove) {
    if (const auto slot = slotOf_.find(watched); slot != slotOf_.end()) {
      Hover(slot->list, slot->index);
    } else if (const auto key = helpKeys_.find(watched); key != helpKeys_.end()) {
      help_->QHelp(*key);
    }
  }
  ButtonReleased(watched, event);
  // Returns false even when a button acted, so the watched widget still receives the event.
  return false;
}

// The command buttons act when the mouse is released over them.
bool Edit::ButtonReleased(QObject* watched, QEvent* event) {
  // A release outside the widget's rectangle, as after dragging off it, does nothing.
  if (event->type() != QEvent::MouseButtonRelease ||
      !static_cast<QWidget*>(watched)->rect().contains(
          static_cast<QMouseEvent*>(event)->position().toPoint())) {
    return false;
  }
  if (watched == findBtn_) {
    findBox_->Open();
  } else if (watched == minimizeBtn_) {
    Holdfocus();
    Minimise();
  } else if (watched == optionsBtn_ || watched == upgradesBtn_ || watched == globChangeBtn_) {
    Holdfocus();
    if (watched == optionsBtn_) emit OptionsRequested();
    if (watched == upgradesBtn_) emit AboutRequested();
    if (watched == globChangeBtn_) emit GlobalChangeRequested();
  } else {
    return false;
  }
  return true;
}

void Edit::OpenEditor(int column, int slot) {
  // The editor takes the preview's fields, so make sure they show this slot
  // even when a ClearHighlight emptied them while the pointer stayed here.
  state_.HoverTarget = {};
  Hover(column, slot);
  // EditTarget keeps the slot being edited. The signal carries the name, number and e-mail that
  // Hover has just put in the preview.
  state_.EditTarget = {std::int16_t(column), std::int16_t(slot)};
  hide();
  emit EditorRequested(column, slot, preview_->Name(), preview_->Number(), preview_->Email());
}

void Edit::keyReleaseEvent(QKeyEvent* event) {
  // The find box gets first claim on key releases.
  if (findBox_->TakeKey(*event)) return;
  if (event->key() == Qt::Key_F1) {
    // F1 swaps the minimise button for the help frame, the same state ApplyQuickHelpMode sets when
    // quick help is on.
    minimizeBtn_->hide();
    helpFrame_->show();
  }
  QWidget::keyReleaseEvent(event);
}

void Edit::ApplyQuickHelpMode() {
  // The help frame and the minimise button share one place, so exactly one of the two is visible.
  const bool off = IsOn(state_.settings, Switch::QuickHelpOff);
  helpFrame_->setVisible(!off);
  minimizeBtn_->setVisible(off);
}

}  // namespace korrimo
