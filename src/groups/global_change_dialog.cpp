/*
 * Builds a fixed-size modal dialog with two frames, one to replace a telephone number and one to
 * replace an e-mail address across the data set, its sizes given in twips and converted through
 * the platform's twips per pixel. The constructor builds the controls, centres the dialog, then
 * makes the dialog the event filter of every child: key releases move between old and new boxes, a
 * box that gets focus selects its text, and a mouse release on the number frame's OK button starts
 * the number change. Each change runs ChangeNumbers or ChangeAddresses and reports through
 * Changed, which reloads the main window and shows the count.
 */
#include "groups/global_change_dialog.h"

#include "dialing/number_filter.h"
#include "groups/global_change.h"
#include "store/data_file.h"
#include "ui/twips_layout.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace korrimo {
namespace {

// All sizes here are in twips, turned into pixels by Twips.
constexpr int kWidth = 6204;
constexpr int kHeight = 3000;
constexpr int kFrameWidth = 2892;
constexpr int kFrameHeight = 2820;
constexpr int kBoxLength = 60;

// What one frame holds: its caption and the names of its controls.
struct FrameDesign {
  const char* name;
  const char* caption;
  int left;
  const char* oldLabel;
  const char* oldCaption;
  const char* oldBox;
  const char* newLabel;
  const char* newCaption;
  const char* newBox;
  const char* ok;
};

constexpr FrameDesign kNumberFrame = {.name = "NumberFrame",
                                      .caption = " Change Phone Number ",
                                      .left = 120,
                                      .oldLabel = "label1(0)",
                                      .oldCaption = "Old Number",
                                      .oldBox = "OldN",
                                      .newLabel = "label1(1)",
                                      .newCaption = "New Number",
                                      .newBox = "NewN",
                                      .ok = "OKN"};
// Left edge 120 + 2892 + 72 = 3084, so the address frame starts 72 twips right of the number frame
// and ends at 5976, inside kWidth.
constexpr FrameDesign kAddressFrame = {.name = "AddressFrame",
                                       .caption = " Change Email Address",
                                       .left = 120 + kFrameWidth + 72,
                                       .oldLabel = "label1(3)",
                                       .oldCaption = "Old Address",
                                       .oldBox = "OldA",
                                       .newLabel = "label1(2)",
                                       .newCaption = "New Address",
                                       .newBox = "NewA",
                                       .ok = "OKE"};

// The controls are owned by their frame through the Qt parent; the dialog keeps only these
// pointers.
struct FrameControls {
  QLineEdit* oldBox;
  QLineEdit* newBox;
  QPushButton* ok;
};

// One frame: the old text above the new one, and its OK button below.
FrameControls BuildFrame(const TwipsLayout& layout, QWidget* window, const FrameDesign& design) {
  auto* frame = new QGroupBox(design.caption, window);
  frame->setObjectName(design.name);
  // The frame is placed in the window; the labels, boxes and button below are placed relative to
  // the frame.
  frame->setGeometry(layout.twips().Rect(design.left, 60, kFrameWidth, kFrameHeight));
  layout.Label(frame, design.oldLabel, {240, 420, 2412, 288}, design.oldCaption);
  QLineEdit* oldBox = layout.TextBox(frame, design.oldBox, {240, 720, 2412, 336}, kBoxLength);
  layout.Label(frame, design.newLabel, {240, 1260, 2412, 288}, design.newCaption);
  QLineEdit* newBox = layout.TextBox(frame, design.newBox, {240, 1560, 2412, 336}, kBoxLength);
  QPushButton* ok = layout.Button(frame, design.ok, "OK", {240, 2196, 2412, 420});
  return {oldBox, newBox, ok};
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

GlobalChangeDialog::GlobalChangeDialog(State& state, std::function<void()> loadColumns,
                                       QWidget* parent)
    : QDialog(parent), state_(state), loadColumns_(std::move(loadColumns)) {
  // BuildLayout must run before the filter loop below: findChildren finds only controls that
  // already exist, so a control created later would get no filter.
  BuildLayout();
  Place();
  // The dialog sees keys and releases before its controls do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // Only the address button is connected to clicked; the number change runs from the mouse release
  // seen in eventFilter.
  connect(changeAddressBtn_, &QPushButton::clicked, this, &GlobalChangeDialog::ChangeAddress);
}

void GlobalChangeDialog::BuildLayout() {
  setObjectName("GlobalForm");
  setWindowTitle(kMainTitle);
  setModal(true);
  // A title bar with only a close box, and a fixed-size hint for Windows.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QApplication::windowIcon());
  setFont(WindowFont());
  const TwipsLayout layout(
      Twips(state_.platform.TwipsPerPixelX(), state_.platform.TwipsPerPixelY()));
  setFixedSize(layout.twips().X(kWidth), layout.twips().Y(kHeight));
  const FrameControls numbers = BuildFrame(layout, this, kNumberFrame);
  const FrameControls addresses = BuildFrame(layout, this, kAddressFrame);
  oldNumber_ = numbers.oldBox;
  newNumber_ = numbers.newBox;
  changeNumberBtn_ = numbers.ok;
  oldAddress_ = addresses.oldBox;
  newAddress_ = addresses.newBox;
  changeAddressBtn_ = addresses.ok;
  // The address change can also be given from the keyboard: Tab, then Space.
  changeAddressBtn_->setFocusPolicy(Qt::TabFocus);
  // Puts the button directly after the new-address box, so one Tab from that box reaches it.
  setTabOrder(newAddress_, changeAddressBtn_);
  // Only the number boxes are filtered; the address boxes take any text.
  InstallNumberFilter(oldNumber_, state_.platform);
  InstallNumberFilter(newNumber_, state_.platform);
  // Placed beyond the fixed size of the dialog, so it is out of sight yet can take the focus.
  holdfocus_ = layout.Holdfocus(this, {kWidth + 300, kHeight + 300, 120, 120});
}

// Centred on the screen.
void GlobalChangeDialog::Place() {
  const Twips twips(state_.platform.TwipsPerPixelX(), state_.platform.TwipsPerPixelY());
  const QSize screen = state_.platform.ScreenSizeTwips();
  // The dialog's size is taken off the screen's in twips and halved; a 19200-twip-wide screen
  // gives a left edge of (19200 - 6204) / 2 = 6498 twips.
  move(twips.X((screen.width() - kWidth) / 2), twips.Y((screen.height() - kHeight) / 2));
}

void GlobalChangeDialog::ChangeNumber() {
  // The focus leaves the boxes before the change, so a box focused again afterwards gets a fresh
  // FocusIn and its text selected by eventFilter.
  holdfocus_->setFocus(Qt::OtherFocusReason);
  Changed(
      ChangeNumbers(state_.platform, state_.DataFolder, oldNumber_->text(), newNumber_->text()));
}

void GlobalChangeDialog::ChangeAddress() {
  holdfocus_->setFocus(Qt::OtherFocusReason);
  Changed(ChangeAddresses(state_.platform, state_.DataFolder, oldAddress_->text(),
                          newAddress_->text()));
}

// A refused change (an old text to look for that is no text) gets the alert
// alone, as a refused key does.
void GlobalChangeDialog::Changed(std::optional<int> count) {
  // Nothing is also returned when another copy keeps the data set's lock; the user has then been
  // told already, so only the alert sounds.
  if (!count) {
    BeepIt(state_.platform);
    return;
  }
  // The callback may be empty; the alert and the count are shown either way, " 0 changes made."
  // included.
  if (loadColumns_) loadColumns_();
  BeepIt(state_.platform);
  state_.platform.ShowMessage(kMainTitle, ChangesMadeMessage(*count), MessageIcon::Information);
}

// Enter or Down goes from an old box to its new one, Up back.
QLineEdit* GlobalChangeDialog::BoxAfterKey(const QObject* box, int key) const {
  // Example: Enter in OldN gives NewN, Up in NewA gives OldA; any other box and key gives null and
  // the key stays with the control.
  if (IsEnter(key) || key == Qt::Key_Down) {
    if (box == oldNumber_) return newNumber_;
    if (box == oldAddress_) return newAddress_;
  }
  if (key == Qt::Key_Up) {
    if (box == newNumber_) return oldNumber_;
    if (box == newAddress_) return oldAddress_;
  }
  return nullptr;
}

void GlobalChangeDialog::keyPressEvent(QKeyEvent* event) {
  // No key closes the dialog, and Enter presses no button.
  if (event->key() == Qt::Key_Escape || IsEnter(event->key())) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool GlobalChangeDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // The move happens on the release, and auto-repeated releases are skipped, so holding Down
      // moves once.
      QLineEdit* next = key->isAutoRepeat() ? nullptr : BoxAfterKey(watched, key->key());
      if (next == nullptr) return false;
      next->setFocus(Qt::OtherFocusReason);
      return true;
    }
    case QEvent::FocusIn:
      // Typing into a box that has just been entered replaces its whole text.
      if (auto* box = qobject_cast<QLineEdit*>(watched)) box->selectAll();
      return false;
    case QEvent::MouseButtonRelease:
      // The release must lie inside the button, so pressing it and dragging off starts nothing;
      // false lets the button handle the release as well.
      if (watched == changeNumberBtn_ &&
          changeNumberBtn_->rect().contains(
              static_cast<QMouseEvent*>(event)->position().toPoint())) {
        ChangeNumber();
      }
      return false;
    default:
      return false;
  }
}

}  // namespace korrimo
