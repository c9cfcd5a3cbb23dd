#include "mainwindow/find_box.h"

#include "mainwindow/find_rules.h"
#include "ui/twips_layout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace korrimo {

FindBox::FindBox(State& state, QWidget* parent, const Twips& twips, QWidget* holdfocus)
    : QFrame(parent), state_(state), holdfocus_(holdfocus), twips_(twips) {
  setObjectName("FinderFrame");
  setGeometry(twips.Rect(72, 6372, 3540, 1596));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  hide();
}

// Built at the first opening: a text box lays out its text when it is made,
// which loads the fonts, and a copy that starts hidden in the tray needs none.
void FindBox::BuildLayout() {
  const TwipsLayout layout(twips_);
  layout.Label(this, "FinderLabel(0)", QRect(120, 180, 3312, 240), "Find what:");
  text_ = layout.TextBox(this, "FinderText", QRect(120, 480, 3312, 300), 32767);
  layout.Label(this, "FinderLabel(1)", QRect(120, 900, 2040, 240), "To find and find next:");
  QLabel* press = layout.Label(this, "FinderLabel(2)", QRect(120, 1152, 2040, 240), "Press ENTER");
  QFont bold = press->font();
  bold.setBold(true);
  press->setFont(bold);
  cancelBtn_ = layout.Button(this, "CancelFindBtn", "Cancel", QRect(2220, 900, 1212, 492));
  // Like every control of the window, they follow the pointer.
  for (QWidget* child : findChildren<QWidget*>()) child->setMouseTracking(true);
  text_->installEventFilter(this);
  cancelBtn_->installEventFilter(this);
}

bool FindBox::eventFilter(QObject* watched, QEvent* event) {
  // The text box would take the keys the window acts on.
  if (watched == text_ && event->type() == QEvent::KeyRelease) {
    return TakeKey(*static_cast<QKeyEvent*>(event));
  }
  if (watched == cancelBtn_ && event->type() == QEvent::MouseButtonRelease &&
      cancelBtn_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    Cancel();
  }
  return false;
}

bool FindBox::TakeKey(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return false;
  const int key = event.key();
  if (state_.find.active == 0) {
    if (key != Qt::Key_Space) return false;
    Open();
    return true;
  }
  if (key == Qt::Key_Escape) {
    Cancel();
    return true;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (state_.find.skipEnter == 1) {
    state_.find.skipEnter = 0;
    return true;
  }
  emit NextRequested(text_->text());
  return true;
}

void FindBox::Open() {
  holdfocus_->setFocus(Qt::OtherFocusReason);
  if (!text_) BuildLayout();
  if (isVisible()) {
    text_->selectAll();
  } else {
    text_->clear();
    show();
    raise();
    OpenFind(state_);
  }
  text_->setFocus(Qt::OtherFocusReason);
}

void FindBox::Cancel() {
  hide();
  CancelFind(state_);
  holdfocus_->setFocus(Qt::OtherFocusReason);
  emit Cancelled();
}

void FindBox::HideFinds() {
  hide();
  state_.find.active = 0;
}

void FindBox::Restart() {
  text_->selectAll();
  RestartFind(state_);
}

}  // namespace korrimo
