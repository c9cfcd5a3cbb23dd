// The additional entries' mouse events, translated into the rules of
// entries.h on the record being edited.

#include "contacteditor/contact_editor.h"
#include "contacteditor/entries.h"
#include "contacteditor/entry_editor.h"
#include "dialing/number_filter.h"
#include "store/text_field.h"
#include "ui/colour.h"
#include "ui/drag_tracker.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace korrimo {

void ContactEditor::ConnectEntries() {
  drag_ = new DragTracker(
      this, twips_, state_.drag,
      {[this](QWidget* source) { return EntryDragStart(source); },
       [this](QWidget* dragged, QWidget* target) { EntryDrop(dragged, target); },
       [this](QWidget* source, Qt::MouseButton button) { EntryClicked(source, button); }});
  connect(entryMenu_, &QMenu::triggered, this,
          [this](const QAction* action) { EntryCommand(action->objectName()); });
}

int ContactEditor::EntryOf(const QObject* control) const {
  for (int k = 0; k < kExtraCount; ++k) {
    if (entryNames_[k] == control) return k;
  }
  return -1;
}

// True when the event belongs to an entry or a small button and is done.
bool ContactEditor::EntryEvent(QWidget* watched, QEvent* event) {
  const int k = EntryOf(watched);
  if (k < 0 && watched != dialButton_ && watched != emailButton_) return false;
  // Only mouse events are cast, once their type is known.
  const auto mouse = [event]() -> const QMouseEvent& { return *static_cast<QMouseEvent*>(event); };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return drag_->Press(watched, mouse());
    case QEvent::MouseMove:
      if (drag_->Move(watched, mouse())) return true;
      if (k >= 0) HoverEntry(k);
      return false;
    case QEvent::MouseButtonRelease:
      return drag_->Release(watched, mouse());
    default:
      return false;
  }
}

void ContactEditor::ShowEntry(int k) {
  entryNames_[k]->setText(record_.ExtraNames[k]);
  SetLabelColours(entryNames_[k], ShownExtraColour(record_, k));
}

// The highlight and the small buttons stay on entry k until another entry
// is hovered or an entry command runs, so the user can reach the buttons.
void ContactEditor::HoverEntry(int k) {
  help_->QHelp("ss");
  if (state_.HoverTarget == ListSlot::Entry(k)) return;
  ClearHighlight();
  QLabel* label = entryNames_[k];
  if (!ExtraEmpty(record_, k)) {
    state_.highlight = {ListSlot::Entry(k), ShownExtraColour(record_, k)};
    SetSelectionColours(label);
  }
  state_.HoverTarget = ListSlot::Entry(k);
  int right = label->x() + label->width();
  const auto place = [&](QPushButton* button, QLabel* show, const QString& text) {
    if (text.isEmpty()) return;
    right -= button->width();
    button->move(right, label->y());
    button->raise();
    button->show();
    show->setText(text);
  };
  place(emailButton_, entryDetails_[1], WithoutTrailingBlanks(record_.ExtraEmails[k]));
  place(dialButton_, entryDetails_[0], WithoutTrailingBlanks(record_.ExtraNumbers[k]));
}

QWidget* ContactEditor::EntryDragStart(QWidget* source) {
  if (EntryOf(source) >= 0) return ExtraEmpty(record_, EntryOf(source)) ? nullptr : source;
  // The small buttons carry the entry they stand on.
  static_cast<QPushButton*>(source)->setDown(false);
  const ListSlot hovered = state_.HoverTarget;
  if (!hovered.IsEntry() || ExtraEmpty(record_, hovered.index)) return nullptr;
  return entryNames_[hovered.index];
}

void ContactEditor::EntryDrop(QWidget* dragged, QWidget* target) {
  const int from = EntryOf(dragged);
  if (target != nullptr && (target == trash_ || target == trashLabel_)) {
    ClearHighlight();
    DeleteEntry(record_, from);
    ShowEntry(from);
    return;
  }
  const int to = EntryOf(target);
  if (to < 0) return;
  ContactRecord moved = record_;
  if (!DropOnEntry(moved, from, to)) return;
  ClearHighlight();
  record_ = moved;
  ShowEntry(to);
  ShowEntry(from);
}

void ContactEditor::EntryClicked(QWidget* source, Qt::MouseButton button) {
  if (source == dialButton_) {
    DialEntry();
  } else if (source == emailButton_) {
    MailEntry();
  } else if (button == Qt::RightButton) {
    ShowEntryMenu(EntryOf(source));
  } else {
    EditEntry(EntryOf(source));
  }
}

void ContactEditor::EditEntry(int k) {
  VisibleNotes()->setFocus();
  ClearHighlight();
  auto* dialog = new EntryEditor(state_.platform, twips_, ExtraEntry(record_, k),
                                 ShownExtraColour(record_, k), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  std::optional<int> lowest;
  if (parentWidget() != nullptr) {
    lowest = parentWidget()->y() + parentWidget()->frameGeometry().height();
  }
  dialog->move(EntryEditorPlace(QRect(pos(), frameGeometry().size()), entryNames_[k]->y(),
                                dialog->size(), lowest));
  connect(dialog, &QDialog::accepted, this, [this, dialog, k] {
    SetExtraEntry(record_, k, dialog->Result());
    ShowEntry(k);
  });
  dialog->open();
}

void ContactEditor::ShowEntryMenu(int k) {
  const EntryMenu enabled = EntryMenuFor(record_, k, state_.EntryClipboard);
  for (QAction* action : entryMenu_->actions()) {
    const QString name = action->objectName();
    action->setEnabled(name == "Cut" ? enabled.cut : name == "Copy" ? enabled.copy : enabled.paste);
  }
  entryMenu_->popup(QCursor::pos());
}

// Cut, Copy and Paste act on the entry that was right-clicked, which is the
// one hovered last.
void ContactEditor::EntryCommand(const QString& command) {
  const ListSlot target = state_.HoverTarget;
  if (!target.IsEntry()) return;
  ClearHighlight();
  if (command == "Cut") CutEntry(record_, target.index, state_.EntryClipboard);
  if (command == "Copy") CopyEntry(record_, target.index, state_.EntryClipboard);
  if (command == "Paste") PasteEntry(record_, target.index, state_.EntryClipboard);
  ShowEntry(target.index);
}

void ContactEditor::DialEntry() {
  if (!state_.HoverTarget.IsEntry()) return;
  VisibleNotes()->setFocus();
  dialButton_->setCursor(Qt::WaitCursor);
  links_.dial(CleanNumber(record_.ExtraNumbers[state_.HoverTarget.index]));
  dialButton_->unsetCursor();
}

void ContactEditor::MailEntry() {
  if (!state_.HoverTarget.IsEntry()) return;
  VisibleNotes()->setFocus();
  links_.mail(record_.ExtraEmails[state_.HoverTarget.index].trimmed());
  // A focus request on an inactive window takes effect once the window is
  // active again, so one request is enough.
  VisibleNotes()->setFocus();
}

}  // namespace korrimo
