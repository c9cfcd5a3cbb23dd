#include "mainwindow/edit.h"

#include "dialing/number_filter.h"
#include "mainwindow/clock_text.h"
#include "mainwindow/edge_form.h"
#include "mainwindow/edge_watch.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "ui/colour.h"
#include "ui/drag_tracker.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace korrimo {

Edit::Edit(State& state, const QString& startCaption)
    : state_(state), twips_(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY()) {
  BuildLayout();
  setWindowIcon(QApplication::windowIcon());
  setWindowTitle(startCaption);
  // The window exists on the display from the start, with its title, even
  // while hidden: that title is how another copy finds this one.
  winId();
  timerActivate_.setSingleShot(true);
  connect(&timerActivate_, &QTimer::timeout, this, &Edit::TimerActivateRun);
  timerEdgeRestart_.setSingleShot(true);
  connect(&timerEdgeRestart_, &QTimer::timeout, this, &Edit::SwitchEdgeWatcher);
  timerSavePosition_.setSingleShot(true);
  timerSavePosition_.setInterval(1000);
  connect(&timerSavePosition_, &QTimer::timeout, this, [this] {
    if (isVisible() && IsNormalState()) SavePosition();
  });
  timer1_.setSingleShot(true);
  if (auto* close = mnuPopup_->findChild<QAction*>("mnuClose")) {
    connect(close, &QAction::triggered, this, &Edit::RequestQuit);
  }
  state_.platform.SetTrayHandler([this](TrayClick click) { TrayMessage(click); });
  state_.platform.SetFunctionKeyHandler([this](bool pressed) {
    if (!pressed) timerHook_.start();
  });
}

Edit::~Edit() {
  state_.platform.SetTrayHandler({});
  state_.platform.SetFunctionKeyHandler({});
}

// ---- columns

void Edit::LoadColumns() {
  ClearHighlight();
  ShowColumns(ReadColumns(state_));
}

void Edit::ShowColumns(const std::array<ColumnView, 3>& columns) {
  for (int c = 0; c < 3; ++c) {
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
  return {head->text(), ToBgr(head->palette().color(QPalette::Window)), head->font().bold(),
          head->font().italic()};
}

QPoint Edit::ColumnTopLeft(int column) const {
  return pos() + QPoint(columns_[column - 1].frame->x(), 0);
}

void Edit::SetHeaderClick(std::function<void(int, std::int16_t)> click) {
  headerClick_ = std::move(click);
}

void Edit::UpdateSlot(int column, int slot, const QString& caption, std::int32_t colour,
                      const QString& tag) {
  for (const int c : ColumnsShowingGroupOf(state_.ColumnGroups, column)) {
    Column& col = columns_[c - 1];
    col.labels[slot]->setText(caption);
    SetLabelColours(col.labels[slot], colour);
    col.tags[slot] = tag;
  }
}

void Edit::ClearHighlight() {
  HighlightState& h = state_.highlight;
  if (h.list >= 1 && h.list <= 3) SetLabelColours(columns_[h.list - 1].labels[h.index], h.colour);
  cName_->clear();
  cPhone_->clear();
  cEmail_->clear();
  h.list = 0;
  h.colour = kWhite;
  emailButton_->hide();
  dialButton_->hide();
}

// ---- hover and the preview's buttons

void Edit::Hover(int column, int slot) {
  QLabel* label = columns_[column - 1].labels[slot];
  help_->QHelp(label->text().isEmpty() ? "p" : "p1");
  const ListSlot target{std::int16_t(column), std::int16_t(slot)};
  if (state_.HoverTarget == target) return;
  ClearHighlight();
  if (!label->text().isEmpty()) {
    state_.highlight = {target.list, target.index, ToBgr(label->palette().color(QPalette::Window))};
    SetSelectionColours(label);
  }
  cName_->setText(label->text());
  const TagParts parts = SplitTag(columns_[column - 1].tags[slot]);
  cPhone_->setText(parts.number);
  cEmail_->setText(parts.email);
  state_.HoverTarget = target;
  cNote_->setText(NotesPreview(state_, column, slot));
  PlaceSlotButtons(column, slot);
}

void Edit::PlaceSlotButtons(int column, int slot) {
  const QLabel* label = columns_[column - 1].labels[slot];
  const QPoint origin = columns_[column - 1].frame->pos() + label->pos();
  const int top = origin.y() + twips_.Y(30);
  int left = origin.x() + label->width() - emailButton_->width();
  if (!cEmail_->text().isEmpty()) {
    emailButton_->move(left, top);
    emailButton_->show();
    emailButton_->raise();
    left -= emailButton_->width();
  }
  if (cPhone_->text().isEmpty()) return;
  dialButton_->move(left, top);
  dialButton_->show();
  dialButton_->raise();
}

void Edit::DialFromPreview() {
  Holdfocus();
  dialButton_->setCursor(Qt::WaitCursor);
  if (dial_) dial_(CleanNumber(cPhone_->text()));
  dialButton_->unsetCursor();
  if (IsOn(state_.settings, Switch::AutoMinimize)) Minimise();
}

void Edit::MailFromPreview() {
  Holdfocus();
  if (mail_) mail_(cEmail_->text());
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
  dialButton_->unsetCursor();
  unsetCursor();
}

// ---- events

bool Edit::eventFilter(QObject* watched, QEvent* event) {
  if (HandleDragEvent(static_cast<QWidget*>(watched), event)) return true;
  if (FindEvent(watched, event)) return true;
  if (event->type() == QEvent::MouseMove) {
    if (const auto slot = slotOf_.find(watched); slot != slotOf_.end()) {
      Hover(slot->list, slot->index);
    } else if (const auto key = helpKeys_.find(watched); key != helpKeys_.end()) {
      help_->QHelp(*key);
    }
  }
  const bool released = event->type() == QEvent::MouseButtonRelease &&
                        static_cast<QWidget*>(watched)->rect().contains(
                            static_cast<QMouseEvent*>(event)->position().toPoint());
  if (released && watched == optionsBtn_)
    QTimer::singleShot(0, this, [this] { OpenWindow(openOptions_); });
  if (released && watched == upgradesBtn_)
    QTimer::singleShot(0, this, [this] { OpenWindow(openAbout_); });
  if (released && watched == globChangeBtn_)
    QTimer::singleShot(0, this, [this] { OpenWindow(openGlobalChange_); });
  if (released && watched == minimizeBtn_) {
    Holdfocus();
    Minimise();
  }
  return false;
}

void Edit::OpenEditor(int column, int slot) {
  if (!openEditor_) return;
  // The editor takes the preview's fields, so make sure they show this slot
  // even when a ClearHighlight emptied them while the pointer stayed here.
  state_.HoverTarget = {};
  Hover(column, slot);
  state_.EditTarget = {std::int16_t(column), std::int16_t(slot)};
  hide();
  openEditor_(column, slot, cName_->text(), cPhone_->text(), cEmail_->text());
  show();
}

void Edit::keyReleaseEvent(QKeyEvent* event) {
  if (FindKey(event)) return;
  if (event->key() == Qt::Key_F1) {
    minimizeBtn_->hide();
    helpFrame_->show();
  }
  QWidget::keyReleaseEvent(event);
}

void Edit::ApplyQuickHelpMode() {
  const bool off = IsOn(state_.settings, Switch::QuickHelpOff);
  helpFrame_->setVisible(!off);
  minimizeBtn_->setVisible(off);
}

void Edit::SetEditorOpener(EditorOpener opener) { openEditor_ = std::move(opener); }

void Edit::SetOptionsOpener(std::function<void()> opener) { openOptions_ = std::move(opener); }

void Edit::SetAboutOpener(std::function<void()> opener) { openAbout_ = std::move(opener); }

void Edit::SetGlobalChangeOpener(std::function<void()> opener) {
  openGlobalChange_ = std::move(opener);
}

void Edit::OpenWindow(const std::function<void()>& opener) {
  Holdfocus();
  if (opener) opener();
}

void Edit::SetEditorCloser(std::function<void()> closer) { closeEditor_ = std::move(closer); }

void Edit::SetPreviewActions(std::function<void(const QString&)> dial,
                             std::function<void(const QString&)> mail) {
  dial_ = std::move(dial);
  mail_ = std::move(mail);
}

}  // namespace korrimo
