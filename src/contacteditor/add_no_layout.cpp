// The contact editor's controls, placed in twips.

#include "contacteditor/add_no.h"
#include "store/palette.h"
#include "ui/colour.h"
#include "ui/plain_label.h"
#include "ui/small_fonts.h"
#include "ui/window_font.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace korrimo {
namespace {

// For example, ("HelpLabel", 1) gives "HelpLabel(1)".
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The widget belongs to `parent` through Qt's parent ownership; the object name is what finds it
// by name.
template <class W>
W* Make(QWidget* parent, const QString& name) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  return widget;
}

// Only the weight is changed; the rest of the label's font stays as it inherits.
QLabel* Label(QWidget* parent, const QString& name, const QString& caption, bool bold) {
  QLabel* label = PlainLabel(parent, name, caption);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// Buttons act on their own click only: Enter never presses a default button.
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
  auto* button = Make<QPushButton>(parent, name);
  button->setText(caption);
  button->setAutoDefault(false);
  return button;
}

QLineEdit* Field(QWidget* parent, const QString& name, int maxLength) {
  auto* box = Make<QLineEdit>(parent, name);
  // Limits used below: 40 characters for the name, 25 for the number, 60 for the email.
  box->setMaxLength(maxLength);
  return box;
}

// Takes a fractional point size, such as 9.6.
QFont SizedFont(const QString& family, double points) {
  QFont font(family);
  font.setPointSizeF(points);
  return font;
}

// A checked button gets a 3-pixel black border, which marks the chosen colour. The stored colour
// is in BGR order and FromBgr converts it.
QString ColourButtonStyle(std::int32_t colour) {
  return QStringLiteral(
             "QPushButton { background-color: %1; border: 1px solid #808080; }"
             "QPushButton:checked { border: 3px solid #000000; }")
      .arg(FromBgr(colour).name());
}

// The grid: four columns of 0..11 row by row, then 12..14 down the fifth.
QPoint ColourCell(int index) {
  // The index must be 0 to 14. For example, 5 gives (612, 6480), and 13 gives (2232, 6480) in the
  // fifth column.
  constexpr int kLefts[] = {72, 612, 1152, 1692, 2232};
  constexpr int kTops[] = {6120, 6480, 6840};
  return index < 12 ? QPoint(kLefts[index % 4], kTops[index / 4])
                    : QPoint(kLefts[4], kTops[index - 12]);
}

constexpr int kEntryLeft = 9252;
// Rows are 252 twips apart: k 0 is at 900 and k 2 at 1404.
int EntryTop(int k) { return 900 + 252 * k; }

}  // namespace

void AddNo::BuildLayout() {
  // The window's font is set first; the children take it unless they set their own, as the bold
  // labels and the sized fonts do.
  setFont(WindowFont());
  BuildHelpPanel();
  BuildFields();
  BuildColourGrid();
  BuildNotes();
  BuildEntryColumn();
  BuildHiddenControls();
}

void AddNo::BuildHelpPanel() {
  helpFrame_ = Make<QFrame>(this, "HelpFrame");
  // All geometry here is in twips, and twips_ converts it to pixels.
  helpFrame_->setGeometry(twips_.Rect(72, 72, 2604, 3684));
  SetLabelColours(helpFrame_, kHelpPanelColour);
  const QRect places[] = {twips_.Rect(36, 108, 2352, 228), twips_.Rect(36, 576, 2316, 3108)};
  for (int i = 0; i < 2; ++i) {
    // Label 0 is the bold heading and label 1 the plain text below it.
    helpLabel_[i] = Label(helpFrame_, Indexed("HelpLabel", i), {}, i == 0);
    helpLabel_[i]->setGeometry(places[i]);
    helpLabel_[i]->setWordWrap(true);
    helpLabel_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

void AddNo::BuildFields() {
  auto place = [this](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips_.Rect(left, top, width, height));
  };
  auto placeLabel = [this](QLabel* label, int left, int top) {
    label->move(twips_.X(left), twips_.Y(top));
    // Only the position is given; adjustSize then fits the label to its caption.
    label->adjustSize();
  };
  contactLabel_ = Label(this, "ContactLabel", "Name", true);
  placeLabel(contactLabel_, 72, 3852);
  contact_ = Field(this, "Contact", 40);
  place(contact_, 72, 4104, 2604, 300);
  numberLabel_ = Label(this, "NumberLabel", "Phone Number", true);
  placeLabel(numberLabel_, 72, 4500);
  number_ = Field(this, "Number", 25);
  place(number_, 72, 4752, 2028, 300);
  dialButtonM_ = Button(this, "DialButtonM", "Dial");
  place(dialButtonM_, 2124, 4752, 552, 300);
  emailLabel_ = Label(this, "EmailLabel", "Email", true);
  placeLabel(emailLabel_, 72, 5148);
  email_ = Field(this, "Email", 60);
  place(email_, 72, 5400, 2028, 300);
  emailButtonM_ = Button(this, "EmailButtonM", "Email");
  place(emailButtonM_, 2124, 5400, 552, 300);
  colorLabel_ = Label(this, Indexed("ColorLabel", 0), "Highlight Color", true);
  placeLabel(colorLabel_, 72, 5796);
}

void AddNo::BuildColourGrid() {
  colourGroup_ = new QButtonGroup(this);
  colourGroup_->setExclusive(true);
  // Button i shows HighlightPalette[i] and has id i in the group, which is exclusive, so at most
  // one colour is checked at a time.
  for (int i = 0; i < int(colorOption_.size()); ++i) {
    auto* option = Button(this, Indexed("ColorOption", i), {});
    option->setCheckable(true);
    option->setStyleSheet(ColourButtonStyle(HighlightPalette[i]));
    const QPoint cell = ColourCell(i);
    option->setGeometry(twips_.Rect(cell.x(), cell.y(), 450, 336));
    colourGroup_->addButton(option, i);
    colorOption_[i] = option;
  }
  saveBtn_ = Button(this, "SaveBtn", "Save and Exit");
  saveBtn_->setGeometry(twips_.Rect(72, 7272, 2604, 768));
}

void AddNo::BuildNotes() {
  for (int i = 0; i < 2; ++i) {
    text1_[i] = Make<QPlainTextEdit>(this, Indexed("Text1", i));
    // Both notes boxes share one rectangle; only box 1 gets the larger font.
    text1_[i]->setGeometry(twips_.Rect(2736, 72, 6420, 7608));
    text1_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  text1_[1]->setFont(SizedFont("MS Sans Serif", 9.6));
  saveCBtn_ = Button(this, "SaveCBtn", "Save and Continue");
  saveCBtn_->setGeometry(twips_.Rect(2736, 7740, 1776, 300));
  boldFrame_ = Make<QFrame>(this, "BoldFrame");
  boldFrame_->setGeometry(twips_.Rect(4608, 7740, 3180, 300));
  boldCheck_ = Make<QCheckBox>(boldFrame_, "BoldCheck");
  boldCheck_->setText("Use large font in freehand notes area");
  boldCheck_->setGeometry(twips_.Rect(0, 0, 3180, 300));
  printBtn_ = Button(this, "PrintBtn", "P     Print     L");
  printBtn_->setGeometry(twips_.Rect(7884, 7740, 1300, 300));
}

void AddNo::BuildEntryColumn() {
  showFrame_ = Make<QFrame>(this, "ShowFrame");
  showFrame_->setFrameShape(QFrame::Box);
  showFrame_->setGeometry(twips_.Rect(kEntryLeft, 72, 2604, 696));
  for (int i = 0; i < 2; ++i) {
    showLabel_[i] = Label(showFrame_, Indexed("ShowLabel", i), {}, false);
    // The two lines sit at 96 and 372 twips inside the frame.
    showLabel_[i]->setGeometry(twips_.Rect(72, 96 + 276 * i, 2460, 240));
  }
  // One boxed, white label per extra entry, stacked by EntryTop.
  for (int k = 0; k < kExtraCount; ++k) {
    showName_[k] = Label(this, Indexed("ShowName", k), {}, false);
    showName_[k]->setFrameShape(QFrame::Box);
    showName_[k]->setGeometry(twips_.Rect(kEntryLeft, EntryTop(k), 2604, 240));
    SetLabelColours(showName_[k], kWhite);
  }
  trash_ = Make<QFrame>(this, "Trash");
  trash_->setFrameShape(QFrame::Box);
  trash_->setGeometry(twips_.Rect(kEntryLeft, 7236, 2604, 804));
  trashLabel_ = Label(trash_, Indexed("Trashlabel", 0), "Trash", true);
  trashLabel_->setAlignment(Qt::AlignCenter);
  trashLabel_->setGeometry(twips_.Rect(36, 288, 2532, 228));
}

void AddNo::BuildHiddenControls() {
  dialButton_ = Button(this, "DialButton", "Dial");
  emailButton_ = Button(this, "EmailButton", "Email");
  for (QPushButton* small : {dialButton_, emailButton_}) {
    // These buttons are given a size of 612 by 240 twips but no position, and start hidden.
    small->resize(twips_.X(612), twips_.Y(240));
    small->hide();
  }
  cc_ = Make<QMenu>(this, "CC");
  for (const char* command : {"Cut", "Copy", "Paste"}) {
    cc_->addAction(command)->setObjectName(command);
  }
  timer1_ = new QTimer(this);
  timer1_->setObjectName("timer1");
  // The timer fires every 200 ms once started; it is not started here.
  timer1_->setInterval(200);
  prt_ = Label(this, "Prt", {}, false);
  prt_->setFont(SizedFont("MS Sans Serif", 12));
  prt_->setGeometry(twips_.Rect(108, 8460, 11748, 264));
  holdfocus_ = Make<QWidget>(this, "Holdfocus");
  // ClickFocus keeps this widget out of the Tab order while it can still take focus.
  holdfocus_->setFocusPolicy(Qt::ClickFocus);
  holdfocus_->setGeometry(twips_.Rect(4968, 8784, 192, 120));
}

// Screens of 96 dots per inch get the small fonts and the entry column in
// blocks of five, 15 twips apart.
void AddNo::AdaptToSmallFonts() {
  const QFont small = SmallFont();
  dialButton_->setFont(small);
  emailButton_->setFont(small);
  // The print button is 20 twips narrower here than in BuildNotes.
  printBtn_->setGeometry(twips_.Rect(7884, 7740, 1280, 300));
  for (int k = 0; k < kExtraCount; ++k) {
    showName_[k]->setFont(small);
    showName_[k]->move(twips_.X(kEntryLeft), twips_.Y(EntryTop(k) + BlockOffset(k, 3, -60)));
  }
}

}  // namespace korrimo
