// The main window's controls, placed in twips as designed.
#include "mainwindow/find_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/preview_panel.h"
#include "ui/colour.h"
#include "ui/small_fonts.h"
#include "ui/twips_layout.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace korrimo {
namespace {

// The window's designed size in twips, converted to pixels for setFixedSize. The hidden focus
// holder is placed 300 twips beyond both edges, outside the fixed client area.
constexpr int kWidth = 11880;
constexpr int kHeight = 8184;

// A new TwipsLayout on each call converts the twips rectangle to pixels for the frame.
QFrame* AddFrame(QWidget* parent, const QString& name, QRect twips, const Twips& t) {
  return TwipsLayout(t).Frame(parent, name, twips);
}

// The window follows every move over its controls and sees their events first.
template <class W>
W* Watched(W* widget, QObject* window) {
  // Mouse tracking delivers moves without a pressed button, which the hover preview needs.
  widget->setMouseTracking(true);
  widget->installEventFilter(window);
  return widget;
}

}  // namespace

// `border` chooses a boxed label over a plain one. Either way the window filters its events and
// tracks the mouse over it.
QLabel* MainWindow::AddLabel(QWidget* parent, const QString& name, QRect r, bool border) {
  const TwipsLayout layout(twips_);
  return Watched(border ? layout.BoxLabel(parent, name, r) : layout.Label(parent, name, r), this);
}

QPushButton* MainWindow::AddButton(QWidget* parent, const QString& name, const QString& caption,
                                   QRect r) {
  return Watched(TwipsLayout(twips_).Button(parent, name, caption, r), this);
}

// The order matters. BuildControls ends with RegisterHelpKeys, which reads columns_[c].head, so
// BuildColumns must run first.
void MainWindow::BuildLayout() {
  setObjectName("Edit");
  // A fixed border with a close box only: minimising happens by other means.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(twips_.X(kWidth), twips_.Y(kHeight));
  setFont(WindowFont());
  setMouseTracking(true);
  BuildColumns();
  BuildControls();
  BuildSlotMenu();
  BuildDragTracker();
}

// Three column frames sit side by side. In each, slot i's label is at y = 432 + 252·i twips and
// 240 high. Slot 0 is at 432 and slot 3 at 1188, leaving 12 twips between rows.
void MainWindow::BuildColumns() {
  const std::array<QRect, 3> frames = {QRect(36, 36, 2676, 8100), QRect(2736, 36, 2676, 8100),
                                       QRect(5436, 36, 2712, 8100)};
  const std::array<const char*, 3> designed = {"Group One", "Group Two", "Group Three"};
  for (int c = 0; c < 3; ++c) {
    const QString n = QString::number(c + 1);
    ColumnControls& column = columns_[c];
    column.frame = AddFrame(this, "Pal" + n + "Frame", frames[c], twips_);
    column.head =
        AddLabel(column.frame, "Pal" + n + "Head", QRect(36, 36, 2568, c == 0 ? 336 : 324), true);
    column.head->setAlignment(Qt::AlignCenter);
    column.head->setText(designed[c]);
    column.head->setCursor(Qt::PointingHandCursor);
    SetLabelColours(column.head, kWhite);
    for (int i = 0; i < kSlotCount; ++i) {
      column.labels[i] = AddLabel(column.frame, QStringLiteral("Pal%1(%2)").arg(n).arg(i),
                                  QRect(36, 432 + 252 * i, 2568, 240), true);
      // slotOf_ maps each slot label back to its column and slot, so an event on a label can be
      // turned into a list position.
      slotOf_.insert(column.labels[i], ListSlot::InColumn(Column::AtIndex(c), i));
      SetLabelColours(column.labels[i], kWhite);
    }
  }
}

void MainWindow::BuildControls() {
  // The controls frame starts at 8172 twips, just right of the third column, which ends at 5436 +
  // 2712 = 8148.
  controlsFrame_ = AddFrame(this, "ControlsFrame", QRect(8172, 36, 3684, 8076), twips_);

  helpFrame_ = AddFrame(controlsFrame_, "HelpFrame", QRect(72, 108, 3504, 2712), twips_);
  helpFrame_->installEventFilter(this);
  helpFrame_->setMouseTracking(true);
  SetLabelColours(helpFrame_, kHelpPanelColour);
  helpLabel_[0] = AddLabel(helpFrame_, "HelpLabel(0)", QRect(108, 36, 3216, 228), false);
  helpLabel_[1] = AddLabel(helpFrame_, "HelpLabel(1)", QRect(108, 504, 3216, 4116), false);
  QFont titleFont = helpLabel_[0]->font();
  titleFont.setBold(true);
  helpLabel_[0]->setFont(titleFont);
  helpLabel_[1]->setWordWrap(true);
  helpLabel_[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // QuickHelp writes its title into the first label and its text into the second, from
  // MainHelpTable.
  help_ = std::make_unique<QuickHelp>(MainHelpTable(), helpLabel_[0], helpLabel_[1]);
  // The button takes the same rectangle as the help frame and starts hidden.
  minimizeBtn_ = AddButton(controlsFrame_, "MinimizeBtn", "Minimize", QRect(72, 108, 3504, 2712));
  minimizeBtn_->hide();

  globalChangeBtn_ = AddButton(controlsFrame_, "GlobChangeBtn", "Number/Address Changes",
                               QRect(72, 5472, 2352, 372));
  optionsBtn_ = AddButton(controlsFrame_, "OptionsBtn", "Options", QRect(72, 5940, 1164, 372));
  upgradesBtn_ = AddButton(controlsFrame_, "UpgradesBtn", "Upgrades", QRect(1260, 5940, 1164, 372));
  findBtn_ = AddButton(controlsFrame_, "FindBtn", "Find", QRect(2448, 5940, 1140, 372));

  trash_ = AddFrame(controlsFrame_, "Trash", QRect(72, 6408, 3504, 1560), twips_);
  trash_->setFrameShape(QFrame::Box);
  // The trash frame is not made by AddLabel, so it gets the event filter and mouse tracking here.
  trash_->installEventFilter(this);
  trash_->setMouseTracking(true);
  trashLabel_ = AddLabel(trash_, "Trashlabel(0)", QRect(108, 504, 3252, 228), false);
  trashLabel_->setText("Trash");
  trashLabel_->setAlignment(Qt::AlignCenter);
  QFont bold = trashLabel_->font();
  bold.setBold(true);
  trashLabel_->setFont(bold);
  // Placed outside the client area, the focus holder takes focus without being seen. It is passed
  // to the find box in BuildParts.
  holdfocus_ = TwipsLayout(twips_).Holdfocus(this, QRect(kWidth + 300, kHeight + 300, 120, 120));
  // BuildParts must come before RegisterHelpKeys, which reads preview_'s fields and buttons.
  BuildParts();
  RegisterHelpKeys();
}

// The preview and the find box, and what they ask of the window.
void MainWindow::BuildParts() {
  // The panel's fields go in the controls frame, but its buttons are parented to the window, so
  // they are watched here too.
  preview_ = new PreviewPanel(controlsFrame_, this, twips_);
  for (QWidget* control :
       preview_->Fields() + QList<QWidget*>{preview_->DialButton(), preview_->EmailButton()}) {
    Watched(control, this);
  }
  connect(preview_, &PreviewPanel::DialRequested, this, &MainWindow::DialRequested);
  connect(preview_, &PreviewPanel::MailRequested, this, &MainWindow::MailRequested);
  findBox_ = new FindBox(state_, controlsFrame_, twips_, holdfocus_);
  // The previous hit's highlight is cleared before the next search starts.
  connect(findBox_, &FindBox::NextRequested, this, [this](const QString& text) {
    ClearHighlight();
    FindNextHit(text);
  });
  // A cancelled search clears the highlight and reloads the columns.
  connect(findBox_, &FindBox::Cancelled, this, [this] {
    ClearHighlight();
    LoadColumns();
  });
}

void MainWindow::RegisterHelpKeys() {
  // Each control maps to its help key. Several controls share a key, so hovering any of them shows
  // the same help.
  auto add = [this](std::initializer_list<QObject*> controls, const char* key) {
    for (QObject* control : controls) helpKeys_.insert(control, key);
  };
  add({columns_[0].head, columns_[1].head, columns_[2].head}, "1h");
  // Fields() returns a QList, which the initializer_list lambda cannot take, so these are inserted
  // directly.
  for (QWidget* field : preview_->Fields()) helpKeys_.insert(field, "cc");
  add({helpFrame_, helpLabel_[0], helpLabel_[1]}, "h");
  add({preview_->DialButton()}, "d");
  add({preview_->EmailButton()}, "e");
  add({globalChangeBtn_}, "g");
  add({optionsBtn_}, "o");
  add({upgradesBtn_}, "u");
  add({findBtn_}, "f");
  add({trash_, trashLabel_}, "tr");
}

void MainWindow::BuildSlotMenu() {
  slotMenu_ = new QMenu(this);
  slotMenu_->setObjectName("CC");
  QAction* copy = slotMenu_->addAction("Copy");
  copy->setObjectName("Copy");
  // Copy acts on the hovered slot: CopyToClipboard reads state_.HoverTarget.
  connect(copy, &QAction::triggered, this, [this] { CopyToClipboard(state_); });
}

void MainWindow::ApplySmallFontLayout() {
  // Only 15 twips per pixel (96 dpi, at 1440 twips per inch) gets this layout; any other ratio
  // keeps the designed one.
  if (twips_.PerPixelX() != 15) return;
  auto grow = [](QWidget* w, int dy) { w->resize(w->width(), w->height() + dy); };
  for (QWidget* frame : std::initializer_list<QWidget*>{columns_[0].frame, columns_[1].frame,
                                                        columns_[2].frame, controlsFrame_}) {
    // Each column frame and the controls frame grow by 20 twips in height.
    grow(frame, twips_.Y(20));
  }
  preview_->ApplySmallFontLayout(twips_);
  const QFont small = SmallFont();
  for (ColumnControls& column : columns_) {
    for (int i = 0; i < kSlotCount; ++i) {
      column.labels[i]->setFont(small);
      // Each slot label moves down by BlockOffset(i, 2, -30) twips, converted to pixels, so the
      // shift depends on the slot index.
      column.labels[i]->move(column.labels[i]->x(),
                             column.labels[i]->y() + twips_.Y(BlockOffset(i, 2, -30)));
    }
  }
}

}  // namespace korrimo
