// The contact editor's controls, placed in twips.

#include "contacteditor/contact_editor.h"
#include "contacteditor/editor_help.h"
#include "contacteditor/fields.h"
#include "store/palette.h"
#include "ui/colour.h"
#include "ui/colour_grid.h"
#include "ui/small_fonts.h"
#include "ui/twips_layout.h"
#include "ui/window_font.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>
#include <vector>

namespace korrimo {
namespace {

// Puts the index in parentheses after the name, so Indexed("Text1", 0) gives "Text1(0)"; the index
// is written as a plain decimal number.
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Sets boldness on a copy of the label's font and then applies it. That is how the captions come
// out bold and the second help label comes out plain.
QLabel* Label(const TwipsLayout& layout, QWidget* parent, const QString& name, QRect twips,
              const QString& caption, bool bold) {
  QLabel* label = layout.Label(parent, name, twips, caption);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  return label;
}

// The size is set with setPointSizeF, so a fractional point size survives rather than being
// rounded to a whole point.
QFont SizedFont(const QString& family, double points) {
  QFont font(family);
  font.setPointSizeF(points);
  return font;
}

// The frame, the entry labels and the trash all share this left edge. Entry k's top is 900 + 252·k
// twips, so entry 3 starts at 900 + 756 = 1656. AdaptToSmallFonts calls the same EntryTop, so both
// placements agree except for the block offset.
constexpr int kEntryLeft = 9252;
int EntryTop(int k) { return 900 + 252 * k; }

}  // namespace

// The window font is set first so that children created later inherit it. The help panel must
// exist before RegisterHelpKeys, which hands its labels to QuickHelp. RegisterHelpKeys must run
// last because it reads the pointers every builder fills and turns on tracking only for children
// that exist at that moment.
void ContactEditor::BuildLayout() {
  setFont(WindowFont());
  BuildHelpPanel();
  BuildFields();
  BuildColourGrid();
  BuildNotes();
  BuildEntryColumn();
  BuildHiddenControls();
  RegisterHelpKeys();
}

void ContactEditor::RegisterHelpKeys() {
  help_ = std::make_unique<QuickHelp>(EditorHelpTable(), helpLabel_[0], helpLabel_[1]);
  // Each key maps to several controls. The loop below inverts this into helpKeys_, from control to
  // key. The notes boxes' viewports are listed because a scroll area's mouse events arrive at its
  // viewport, not at the box itself. The email field and its caption deliberately use different
  // keys ("em" and "email"), and "bl" gives the save-and-continue button the blank entry.
  const std::pair<QString, std::vector<const QObject*>> keys[] = {
      {"help", {helpFrame_, helpLabel_[0], helpLabel_[1]}},
      {"contact", {contactLabel_, contact_}},
      {"number", {numberLabel_, number_}},
      {"em", {email_}},
      {"email", {emailLabel_, emailButton_}},
      {"e", {mainEmailBtn_}},
      {"d", {mainDialBtn_}},
      {"dial", {dialButton_}},
      {"color", {colorLabel_}},
      {"s", {saveBtn_}},
      {"txt",
       {notesBoxes_[0], notesBoxes_[0]->viewport(), notesBoxes_[1], notesBoxes_[1]->viewport()}},
      {"pr", {printBtn_}},
      {"sf", {entryFrame_, entryDetails_[0], entryDetails_[1]}},
      {"trash", {trash_, trashLabel_}},
      {"bl", {boldFrame_, boldCheck_, saveAndContinueBtn_}},
  };
  for (const auto& [key, controls] : keys) {
    for (const QObject* control : controls) helpKeys_.insert(control, key);
  }
  // The grid's first 15 options share the caption's "color" key, so hovering any cell shows the
  // same help.
  for (int i = 0; i < 15; ++i) helpKeys_.insert(colours_->Option(i), "color");
  // Help follows the mouse without a button held.
  for (QWidget* child : findChildren<QWidget*>()) child->setMouseTracking(true);
}

// The panel sits in the top-left corner. Only the first label is bold, and both labels wrap and
// align top-left so that long texts flow downward.
void ContactEditor::BuildHelpPanel() {
  const TwipsLayout layout(twips_);
  helpFrame_ = layout.Frame(this, "HelpFrame", QRect(72, 72, 2604, 3684));
  SetLabelColours(helpFrame_, kHelpPanelColour);
  const QRect places[] = {QRect(36, 108, 2352, 228), QRect(36, 576, 2316, 3108)};
  for (int i = 0; i < 2; ++i) {
    helpLabel_[i] = Label(layout, helpFrame_, Indexed("HelpLabel", i), places[i], {}, i == 0);
    helpLabel_[i]->setWordWrap(true);
    helpLabel_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

// Each caption is given a zero-size rectangle and then adjustSize, so only its top-left corner
// comes from the design.
void ContactEditor::BuildFields() {
  const TwipsLayout layout(twips_);
  // Captions take the size their text needs, from the designed corner.
  auto caption = [&](const QString& name, const QString& text, int left, int top) {
    QLabel* label = Label(layout, this, name, QRect(left, top, 0, 0), text, true);
    label->adjustSize();
    return label;
  };
  contactLabel_ = caption("ContactLabel", "Name", 72, 3852);
  contact_ = layout.TextBox(this, "Contact", QRect(72, 4104, 2604, 300), 40);
  numberLabel_ = caption("NumberLabel", "Phone Number", 72, 4500);
  number_ = layout.TextBox(this, "Number", QRect(72, 4752, 2028, 300), 25);
  mainDialBtn_ = layout.Button(this, "DialButtonM", "Dial", QRect(2124, 4752, 552, 300));
  emailLabel_ = caption("EmailLabel", "Email", 72, 5148);
  email_ = layout.TextBox(this, "Email", QRect(72, 5400, 2028, 300), 60);
  mainEmailBtn_ = layout.Button(this, "EmailButtonM", "Email", QRect(2124, 5400, 552, 300));
  colorLabel_ = caption(Indexed("ColorLabel", 0), "Highlight Color", 72, 5796);
}

void ContactEditor::BuildColourGrid() {
  const TwipsLayout layout(twips_);
  colours_ = new ColourGrid(this, layout, ColourCells(6120), QSize(450, 336));
  saveBtn_ = layout.Button(this, "SaveBtn", "Save and Exit", QRect(72, 7272, 2604, 768));
}

// Both notes boxes get the same rectangle and so overlap exactly. Only the second gets an explicit
// font. Keeping the vertical scroll bar always on holds the text width fixed as the content grows.
void ContactEditor::BuildNotes() {
  const TwipsLayout layout(twips_);
  for (int i = 0; i < 2; ++i) {
    notesBoxes_[i] = new QPlainTextEdit(this);
    notesBoxes_[i]->setObjectName(Indexed("Text1", i));
    notesBoxes_[i]->setGeometry(twips_.Rect(2736, 72, 6420, 7608));
    notesBoxes_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  notesBoxes_[1]->setFont(SizedFont("MS Sans Serif", 9.6));
  saveAndContinueBtn_ =
      layout.Button(this, "SaveCBtn", "Save and Continue", QRect(2736, 7740, 1776, 300));
  boldFrame_ = layout.Frame(this, "BoldFrame", QRect(4608, 7740, 3180, 300));
  boldCheck_ = new QCheckBox("Use large font in freehand notes area", boldFrame_);
  boldCheck_->setObjectName("BoldCheck");
  boldCheck_->setGeometry(twips_.Rect(0, 0, 3180, 300));
  // The letters mark the button's two halves; the help text explains that the left half prints
  // portrait and the right half landscape.
  printBtn_ = layout.Button(this, "PrintBtn", "P     Print     L", QRect(7884, 7740, 1300, 300));
}

// The framed box at the top shows the hovered entry's number in label 0 and its email in label 1.
// Below it, each entry label starts on white. The trash frame at the bottom and its label both
// count as a drop target for deleting an entry.
void ContactEditor::BuildEntryColumn() {
  const TwipsLayout layout(twips_);
  entryFrame_ = layout.Frame(this, "ShowFrame", QRect(kEntryLeft, 72, 2604, 696));
  entryFrame_->setFrameShape(QFrame::Box);
  for (int i = 0; i < 2; ++i) {
    entryDetails_[i] =
        layout.Label(entryFrame_, Indexed("ShowLabel", i), QRect(72, 96 + 276 * i, 2460, 240));
  }
  for (int k = 0; k < kExtraCount; ++k) {
    entryNames_[k] =
        layout.BoxLabel(this, Indexed("ShowName", k), QRect(kEntryLeft, EntryTop(k), 2604, 240));
    SetLabelColours(entryNames_[k], kWhite);
  }
  trash_ = layout.Frame(this, "Trash", QRect(kEntryLeft, 7236, 2604, 804));
  trash_->setFrameShape(QFrame::Box);
  trashLabel_ =
      Label(layout, trash_, Indexed("Trashlabel", 0), QRect(36, 288, 2532, 228), "Trash", true);
  trashLabel_->setAlignment(Qt::AlignCenter);
}

// The dial and email buttons start hidden at the origin; HoverEntry moves them onto the right end
// of the hovered entry. The menu actions' object names are the strings ShowEntryMenu and
// EntryCommand compare against. The timer's interval is set here but it is not started here.
void ContactEditor::BuildHiddenControls() {
  const TwipsLayout layout(twips_);
  dialButton_ = layout.Button(this, "DialButton", "Dial", QRect(0, 0, 612, 240));
  emailButton_ = layout.Button(this, "EmailButton", "Email", QRect(0, 0, 612, 240));
  dialButton_->hide();
  emailButton_->hide();
  entryMenu_ = new QMenu(this);
  entryMenu_->setObjectName("CC");
  for (const char* command : {"Cut", "Copy", "Paste"}) {
    entryMenu_->addAction(command)->setObjectName(command);
  }
  captionTimer_ = new QTimer(this);
  captionTimer_->setObjectName("timer1");
  captionTimer_->setInterval(200);
  printLabel_ = layout.Label(this, "Prt", QRect(108, 8460, 11748, 264));
  printLabel_->setFont(SizedFont("MS Sans Serif", 12));
  holdfocus_ = layout.Holdfocus(this, QRect(4968, 8784, 192, 120));
  holdfocus_->setFocusPolicy(Qt::ClickFocus);
}

// Screens of 96 dots per inch get the small fonts and the entry column in
// blocks of five, 15 twips apart.
void ContactEditor::AdaptToSmallFonts() {
  const QFont small = SmallFont();
  dialButton_->setFont(small);
  emailButton_->setFont(small);
  // The print button is 20 twips narrower here than in BuildNotes, and its position is unchanged.
  printBtn_->setGeometry(twips_.Rect(7884, 7740, 1280, 300));
  for (int k = 0; k < kExtraCount; ++k) {
    entryNames_[k]->setFont(small);
    entryNames_[k]->move(twips_.X(kEntryLeft), twips_.Y(EntryTop(k) + BlockOffset(k, 3, -60)));
  }
}

}  // namespace korrimo
