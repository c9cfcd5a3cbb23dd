#include "groups/group_style_dialog.h"

#include "groups/group_style.h"
#include "ui/colour_grid.h"
#include "ui/twips_layout.h"
#include "ui/window_font.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace korrimo {
namespace {

// Five columns and three rows; 12..14 stand down the fifth column.
constexpr std::array<QPoint, 15> kColourCells = {
    QPoint(180, 1296),  QPoint(648, 1296),  QPoint(1116, 1296), QPoint(1584, 1296),
    QPoint(180, 1656),  QPoint(648, 1656),  QPoint(1116, 1656), QPoint(1584, 1656),
    QPoint(180, 2016),  QPoint(648, 2016),  QPoint(1116, 2016), QPoint(1584, 2016),
    QPoint(2052, 1296), QPoint(2052, 1656), QPoint(2052, 2016)};

bool IsEnter(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, const QString& caption, QRect place) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setGeometry(place);
  return box;
}

}  // namespace

GroupStyleDialog::GroupStyleDialog(const GroupStyleRecord& opened, Platform& platform,
                                   QWidget* parent)
    : QDialog(parent), opened_(opened), platform_(platform) {
  const Twips twips(platform.TwipsPerPixelX(), platform.TwipsPerPixelY());
  setObjectName("GroupNameForm");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QApplication::windowIcon());
  setFixedSize(twips.X(2700), twips.Y(2880));
  BuildLayout(twips);
  Load();
  // The dialog sees keys and releases before its controls do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  connect(okBtn_, &QPushButton::clicked, this, &GroupStyleDialog::Ok);
}

void GroupStyleDialog::BuildLayout(const Twips& twips) {
  setFont(WindowFont());
  const TwipsLayout layout(twips);
  nameBox_ = layout.TextBox(this, "Text1", {180, 120, 2316, 336}, kGroupNameLength);
  boldCheck_ = CheckBox(this, "BoldCheck", " Bold", twips.Rect(180, 552, 1100, 288));
  italicCheck_ = CheckBox(this, "ItalicCheck", "Italic", twips.Rect(1380, 552, 1100, 288));
  colourLabel_ = layout.Label(this, "Label1", {180, 960, 2316, 288}, "Background Color");
  colours_ = new ColourGrid(this, layout, kColourCells, QSize(450, 336));
  okBtn_ = layout.Button(this, "OKBtn", "OK", {180, 2436, 2322, 336});
  holdfocus_ = layout.Holdfocus(this, {-1200, -1200, 120, 120});
}

void GroupStyleDialog::Load() {
  boldCheck_->setChecked(opened_.Bold != 0);
  italicCheck_->setChecked(opened_.Italic != 0);
  colours_->Select(opened_.Colour);
  nameBox_->setText(opened_.Name);
  nameBox_->setFocus();
}

void GroupStyleDialog::Ok() {
  accepted_ = AcceptedStyle(opened_, nameBox_->text(), boldCheck_->isChecked(),
                            italicCheck_->isChecked(), colours_->Chosen());
  accept();
}

void GroupStyleDialog::keyPressEvent(QKeyEvent* event) {
  // Keys act on release, and Escape must not close the dialog.
  if (event->key() == Qt::Key_Escape || IsEnter(*event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void GroupStyleDialog::keyReleaseEvent(QKeyEvent* event) {
  if (IsEnter(*event) && !event->isAutoRepeat()) {
    Ok();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

// The window exists by now and is not yet on the screen.
void GroupStyleDialog::showEvent(QShowEvent* event) {
  platform_.ClearWindowTitle(winId());
  QDialog::showEvent(event);
}

bool GroupStyleDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (!IsEnter(*key) || key->isAutoRepeat()) return false;
      Ok();
      return true;
    }
    case QEvent::FocusIn:
      if (watched == nameBox_) nameBox_->selectAll();
      return false;
    case QEvent::MouseButtonRelease:
      return ButtonReleased(watched, event);
    default:
      return false;
  }
}

// The choice itself is the control's, and it makes it first: a check box
// that lost the focus before it saw the release would not change. Then the
// focus goes, so that no focus rectangle stays on the control.
bool GroupStyleDialog::ButtonReleased(QObject* watched, QEvent* event) {
  if (passingRelease_ || qobject_cast<QAbstractButton*>(watched) == nullptr) return false;
  passingRelease_ = true;
  QCoreApplication::sendEvent(watched, event);
  passingRelease_ = false;
  holdfocus_->setFocus();
  event->accept();  // handled above, by its parents too if the control left it to them
  return true;
}

}  // namespace korrimo
