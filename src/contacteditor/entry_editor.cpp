/*
 * Lets the user edit one extra entry in a dialog with three text boxes and a colour grid. The
 * boxes are filled from the entry with trailing blanks dropped, and the grid starts on the colour
 * the label shows. The dialog filters every child's events, so it sees key releases before the
 * controls do: Escape rejects, Enter in the e-mail box accepts, and Enter, Down and Up move
 * between the boxes. Ok folds the typed texts and any chosen colour into the original entry
 * through EditedEntry, then accepts.
 */
#include "contacteditor/entry_editor.h"

#include "contacteditor/entries.h"
#include "dialing/number_filter.h"
#include "store/data_file.h"
#include "store/text_field.h"
#include "ui/colour_grid.h"
#include "ui/twips_layout.h"
#include "ui/window_font.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace korrimo {
namespace {

void BoldCaption(const TwipsLayout& layout, QWidget* parent, const QString& name, int top,
                 const QString& caption) {
  // The label starts as a zero-size box 72 twips across; the bold font is set before adjustSize so
  // the label is sized to fit the bold text.
  QLabel* label = layout.Label(parent, name, QRect(72, top, 0, 0), caption);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->adjustSize();
}

}  // namespace

EntryEditor::EntryEditor(Platform& platform, const Twips& twips, const ContactEntry& entry,
                         std::int32_t shownColour, QWidget* parent)
    : QDialog(parent), twips_(twips), result_(entry) {
  setObjectName("AddExtra");
  setWindowTitle(kMainTitle);
  resize(twips_.X(2796), twips_.Y(4116));
  Build(platform);
  colours_->Select(shownColour);
  for (int i = 0; i < 3; ++i) {
    const QString& text = i == 0 ? entry.Name : i == 1 ? entry.Number : entry.Email;
    // SetFieldText raises the box's length limit to fit a longer stored text, so loading never
    // cuts it short.
    SetFieldText(fields_[i], WithoutTrailingBlanks(text));
  }
  // The dialog sees keys before its controls.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void EntryEditor::Build(Platform& platform) {
  setFont(WindowFont());
  const TwipsLayout layout(twips_);
  BoldCaption(layout, this, "ContactLabel", 72, "Name");
  fields_[0] = layout.TextBox(this, "Contact", QRect(72, 324, 2604, 300), 40);
  BoldCaption(layout, this, "NumberLabel", 720, "Phone Number");
  fields_[1] = layout.TextBox(this, "Number", QRect(72, 972, 2604, 300), 25);
  BoldCaption(layout, this, "EmailLabel", 1368, "Email");
  fields_[2] = layout.TextBox(this, "Email", QRect(72, 1620, 2604, 300), 60);
  BoldCaption(layout, this, "ColorLabel(0)", 2016, "Highlight Color");
  colours_ = new ColourGrid(this, layout, ColourCells(2340), QSize(450, 336));
  colours_->OnChosen([this](int) { FirstEmptyField(fields_)->setFocus(); });
  QPushButton* ok = layout.Button(this, "OKBtn", "OK", QRect(72, 3492, 2604, 552));
  connect(ok, &QPushButton::clicked, this, &EntryEditor::Ok);
  InstallNumberFilter(fields_[1], platform);
}

void EntryEditor::keyPressEvent(QKeyEvent* event) {
  // Keys act on release; the dialog's own handling would act on the press.
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void EntryEditor::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeats, and releases that KeyReleased does not use, get the dialog's default handling.
  if (event->isAutoRepeat() || !KeyReleased(this, event->key())) QDialog::keyReleaseEvent(event);
}

bool EntryEditor::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Returning true keeps a handled release from reaching the control; auto-repeats never act
      // here.
      return !key->isAutoRepeat() && KeyReleased(watched, key->key());
    }
    case QEvent::FocusIn:
      // Entering a box selects all its text, so typing replaces it.
      if (auto* box = qobject_cast<QLineEdit*>(watched)) box->selectAll();
      return false;
    default:
      return false;
  }
}

bool EntryEditor::KeyReleased(QObject* watched, int key) {
  if (key == Qt::Key_Escape) {
    reject();
    return true;
  }
  // In the other boxes Enter falls through to FieldAfterKey and moves the focus on.
  if (watched == fields_[2] && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    Ok();
    return true;
  }
  QLineEdit* next = FieldAfterKey(fields_, watched, key);
  if (next == nullptr) return false;
  next->setFocus();
  return true;
}

void EntryEditor::Ok() {
  // result_ is still the entry as given, so EditedEntry can keep its own colour when none was
  // chosen.
  result_ = EditedEntry(result_, fields_[0]->text(), fields_[1]->text(), fields_[2]->text(),
                        colours_->Chosen());
  accept();
}

}  // namespace korrimo
