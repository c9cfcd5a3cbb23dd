/*
 * Is a modal dialog that edits one slot's contact: its main entry, colour, notes and the extra
 * entries. The constructor builds the controls, connects them and then loads the fields, notes and
 * record. An event filter on every child sees mouse and key events first, so releases rather than
 * presses act. Every path out (Escape, Enter in the email field, a release on a closing control,
 * close or done) runs Unload once, which saves. Save writes the notes and the record together and
 * tells links_ about the slot. state_.EditorOpen is true from Load until Unload.
 */
#include "contacteditor/contact_editor.h"

#include "contacteditor/fields.h"
#include "contacteditor/notes_box.h"
#include "contacteditor/print_notes.h"
#include "dialing/number_filter.h"
#include "store/data_file.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/palette.h"
#include "store/slot_tag.h"
#include "ui/colour.h"
#include "ui/colour_grid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace korrimo {
namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// How much of notes too large to edit the box shows.
constexpr qint64 kShownNotesStartBytes = 16 * 1024;

}  // namespace

ContactEditor::ContactEditor(State& state, const QString& name, const QString& number,
                             const QString& email, EditorLinks links, QWidget* parent)
    : QDialog(parent),
      state_(state),
      links_(std::move(links)),
      twips_(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY()),
      column_(state.EditTarget.column),
      slot_(state.EditTarget.index),
      group_(column_.Of(state.ColumnGroups)) {
  setObjectName("AddNo");
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(" Contact");
  // The size is 11904 by 8100 twips; at 15 twips per pixel that is about 794 by 540 pixels.
  setFixedSize(twips_.X(11904), twips_.Y(8100));
  BuildLayout();
  Connect();
  // Load runs after Connect, so the filled-in fields already drive the caption timer and the
  // filters.
  Load(name, number, email);
}

void ContactEditor::Connect() {
  InstallNumberFilter(number_, state_.platform);
  connect(captionTimer_, &QTimer::timeout, this, &ContactEditor::UpdateCaptionAndButtons);
  connect(saveBtn_, &QPushButton::clicked, this, &ContactEditor::SaveAndExit);
  connect(saveAndContinueBtn_, &QPushButton::clicked, this, &ContactEditor::SaveAndContinue);
  colours_->OnChosen([this](int) { ColourChosen(); });
  connect(boldCheck_, &QCheckBox::clicked, this, &ContactEditor::NotesFontToggled);
  connect(mainDialBtn_, &QPushButton::clicked, this, &ContactEditor::DialMain);
  connect(mainEmailBtn_, &QPushButton::clicked, this, &ContactEditor::MailMain);
  // The window sees keys and releases before its controls do.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  ConnectEntries();
  // The caption and the Dial and Email buttons follow the fields from then on, each time the timer
  // fires.
  captionTimer_->start();
}

void ContactEditor::Load(const QString& name, const QString& number, const QString& email) {
  // 15 twips per pixel means a screen of 96 dots per inch.
  if (state_.platform.TwipsPerPixelX() == 15) AdaptToSmallFonts();
  if (parentWidget() != nullptr) move(parentWidget()->pos());

  const bool large = IsOn(state_.settings, Switch::LargeNotesFont);
  boldCheck_->setChecked(large);
  // Only one notes box is visible at a time; the saved setting chooses which.
  notesBoxes_[large ? 1 : 0]->show();
  notesBoxes_[large ? 0 : 1]->hide();

  colours_->Select(state_.highlight.colour);

  SetFieldText(contact_, name);
  SetFieldText(number_, number);
  SetFieldText(email_, email);

  LoadNotes();
  // The whole record is kept, so that Save replaces only its MainEntry and keeps the extra
  // entries.
  record_ = OrEnd(state_.platform, ReadContact(state_.DataFolder, group_, slot_));
  for (int k = 0; k < kExtraCount; ++k) ShowEntry(k);
  contact_->setFocus();
  state_.EditorOpen = true;
}

void ContactEditor::LoadNotes() {
  const QString path = NotesFilePath(state_.DataFolder, group_, slot_);
  // notesBytes_ is empty when the notes are larger than kEditableNotesBytes.
  notesBytes_ = OrEnd(state_.platform, ReadNotesBytes(path, kEditableNotesBytes));
  if (notesBytes_) {
    VisibleNotes()->setPlainText(NotesText(*notesBytes_));
    // Kept exactly as the box shows it, for NotesToStore to compare against when saving.
    loadedNotes_ = BoxText(*VisibleNotes());
    return;
  }
  // Both boxes are made read-only, so toggling the font cannot make them editable. notesBytes_
  // stays empty, so Save writes no notes.
  for (QPlainTextEdit* box : notesBoxes_) box->setReadOnly(true);
  VisibleNotes()->setPlainText(
      OrEnd(state_.platform, ReadNotesStart(path, kShownNotesStartBytes)).value_or(QString()));
  state_.platform.ShowMessage(kMainTitle,
                              "These notes are larger than 16 MB and cannot be edited here. "
                              "Their start is shown; the notes file is kept as it is.",
                              MessageIcon::Information);
}

void ContactEditor::UpdateCaptionAndButtons() {
  const QString name = contact_->text();
  setWindowTitle(name.isEmpty() ? QStringLiteral("Contact") : "Contact - " + name);
  mainDialBtn_->setEnabled(!number_->text().isEmpty());
  mainEmailBtn_->setEnabled(!email_->text().isEmpty());
}

void ContactEditor::keyPressEvent(QKeyEvent* event) {
  // Keys act on release; the dialog's own handling would close it on the
  // press of Escape.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void ContactEditor::keyReleaseEvent(QKeyEvent* event) {
  // Escape acts on its release; a held key's repeats are ignored.
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
    SaveAndExit();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

void ContactEditor::showEvent(QShowEvent* event) {
  shownAt_ = state_.platform.TickCount();
  QDialog::showEvent(event);
}

// The second click of a double click on a slot would land on whatever
// control lies under the pointer.
bool ContactEditor::JustOpened() const {
  // The subtraction is unsigned, so it stays right when the tick count wraps: a start at
  // 0xFFFFFFF0 and a current count of 0x10 give 32.
  const std::uint32_t elapsed = state_.platform.TickCount() - shownAt_;
  return elapsed < std::uint32_t(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool ContactEditor::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A press that comes within the double-click interval of showing is swallowed, and so is its
      // release.
      ignoringRelease_ = JustOpened();
      return ignoringRelease_ || EntryEvent(static_cast<QWidget*>(watched), event);
    case QEvent::MouseMove:
      if (EntryEvent(static_cast<QWidget*>(watched), event)) return true;
      // Hovering over a control that has a help key shows its help.
      if (const auto key = helpKeys_.find(watched); key != helpKeys_.end()) help_->QHelp(*key);
      return false;
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->isAutoRepeat()) return false;
      if (key->key() == Qt::Key_Escape) {
        SaveAndExit();
        return true;
      }
      return FieldKeyReleased(watched, key->key());
    }
    case QEvent::FocusIn:
      if (auto* box = qobject_cast<QLineEdit*>(watched)) box->selectAll();
      return false;
    case QEvent::MouseButtonRelease: {
      // Clears the flag while reading it, so only one release is swallowed.
      if (std::exchange(ignoringRelease_, false)) return true;
      if (EntryEvent(static_cast<QWidget*>(watched), event)) return true;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The print check does not consume the release, so the button's own click handling still
      // follows.
      if (watched == printBtn_) PrintReleased(mouse->position().toPoint());
      // A closing control saves and closes only when the release lands inside it.
      if (!ClosesOnRelease(watched) ||
          !static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
        return false;
      }
      SaveAndExit();
      return true;
    }
    default:
      return false;
  }
}

bool ContactEditor::FieldKeyReleased(QObject* field, int key) {
  if (field == email_ && IsEnter(key)) {
    SaveAndExit();
    return true;
  }
  QLineEdit* next = FieldAfterKey({contact_, number_, email_}, field, key);
  // With no field to move to, the key goes on to the field itself.
  if (next == nullptr) return false;
  next->setFocus();
  return true;
}

bool ContactEditor::ClosesOnRelease(QObject* watched) const {
  return watched == trash_ || watched == trashLabel_ || watched == entryFrame_ ||
         watched == entryDetails_[0] || watched == entryDetails_[1];
}

void ContactEditor::SaveAndExit() { close(); }

void ContactEditor::closeEvent(QCloseEvent* event) {
  Unload();
  QDialog::closeEvent(event);
}

// done is reached on accept or reject without a close event; unloaded_ keeps a dialog that gets
// both from saving twice.
void ContactEditor::done(int result) {
  Unload();
  QDialog::done(result);
}

void ContactEditor::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  captionTimer_->stop();
  Save();
  printing_.Finish();  // a print being laid out goes to the printer whole
  state_.EditorOpen = false;
}

void ContactEditor::SaveAndContinue() {
  holdfocus_->setFocus();
  setCursor(Qt::WaitCursor);
  Save();
  unsetCursor();
}

// After a colour is picked, focus goes to the first empty field.
void ContactEditor::ColourChosen() { FirstEmptyField({contact_, number_, email_})->setFocus(); }

void ContactEditor::NotesFontToggled(bool large) {
  QPlainTextEdit* shown = notesBoxes_[large ? 1 : 0];
  QPlainTextEdit* hidden = notesBoxes_[large ? 0 : 1];
  // The text moves to the other box, so switching font loses no edits.
  shown->setPlainText(BoxText(*hidden));
  shown->show();
  hidden->hide();
  SetSwitch(state_.settings, Switch::LargeNotesFont, large);
  // The setting is saved at once, not when the dialog closes.
  OrEnd(state_.platform, state_.SaveSettings());
  shown->setFocus();
}

void ContactEditor::DialMain() {
  holdfocus_->setFocus();
  mainDialBtn_->setCursor(Qt::WaitCursor);
  links_.dial(CleanNumber(number_->text()));
  mainDialBtn_->unsetCursor();
  VisibleNotes()->setFocus();
}

void ContactEditor::MailMain() {
  links_.mail(email_->text());
  // A focus request on an inactive window is kept and takes effect when the
  // window is active again, so one request is enough.
  VisibleNotes()->setFocus();
}

// Any mouse button prints; the button's own click handling goes on as usual.
void ContactEditor::PrintReleased(QPoint at) {
  // A release outside the button does not print.
  if (!printBtn_->rect().contains(at)) return;
  holdfocus_->setFocus();
  const QString notes = BoxText(*VisibleNotes());
  // Empty notes print nothing and leave the cursor as it is.
  if (notes.isEmpty()) return;
  setCursor(Qt::BusyCursor);
  // The callback puts the cursor back when printing ends.
  printing_.Start(notes, ClickedHalf(twips_.ToTwipsX(at.x()), twips_.ToTwipsX(printBtn_->width())),
                  [this] { unsetCursor(); });
}

QPlainTextEdit* ContactEditor::VisibleNotes() const {
  return notesBoxes_[boldCheck_->isChecked() ? 1 : 0];
}

void ContactEditor::ClearHighlight() {
  const HighlightState& lit = state_.highlight;
  // Only an entry highlight with an index from 0 to kExtraCount - 1 is cleared in this window.
  if (lit.slot.IsEntry() && lit.slot.index >= 0 && lit.slot.index < kExtraCount) {
    SetLabelColours(entryNames_[lit.slot.index], lit.colour);
    dialButton_->hide();
    emailButton_->hide();
    for (QLabel* label : entryDetails_) label->clear();
  }
  links_.clearHighlight();
}

void ContactEditor::Save() {
  QString name = contact_->text().trimmed();
  // An empty or blank name is saved, and shown, as kUntitled.
  if (name.isEmpty()) name = kUntitled;
  contact_->setText(name);
  // With no colour chosen, white is saved.
  const std::int32_t colour = colours_->Chosen().value_or(kWhite);
  const QString number = number_->text();
  const QString email = email_->text();
  record_.MainEntry = {colour, name, number, email};

  ClearHighlight();
  std::optional<QByteArray> notes;
  // Notes are passed only when they were loaded as editable; otherwise the notes file is left
  // alone.
  if (notesBytes_) notes = NotesToStore(*notesBytes_, loadedNotes_, BoxText(*VisibleNotes()));
  // Notes first, record last, as one change: a kill keeps the last save whole.
  OrEnd(state_.platform, SaveContact(state_.DataFolder, group_, slot_, record_, notes));
  // The slot's tag uses the trimmed number and email, while the record keeps them as typed.
  links_.updateSlot(column_, slot_, name, colour, SlotTag(number.trimmed(), email.trimmed()));
}

}  // namespace korrimo
