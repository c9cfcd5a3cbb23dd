#pragma once

#include "contacteditor/editor_links.h"
#include "contacteditor/notes_printing.h"
#include "store/records.h"
#include "store/state.h"
#include "ui/quick_help.h"
#include "ui/twips.h"

#include <QHash>

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace korrimo {

class ColourGrid;
class DragTracker;

// The contact editor: one contact of the slot named by state.EditTarget,
// its notes and its additional entries. Every way of closing saves; there
// is no cancel. Indexed controls are named "ShowName(3)", "Text1(0)" and so
// on.
class ContactEditor : public QDialog {
  Q_OBJECT

 public:
  // Notes up to this size are edited; larger ones are shown in part,
  // read-only, and their file is left as it is.
  static constexpr qint64 kEditableNotesBytes = 16 * 1024 * 1024;

  // `name`, `number` and `email` are what the main window's preview shows
  // for the slot; its colour is state.highlight.colour.
  ContactEditor(State& state, const QString& name, const QString& number, const QString& email,
                EditorLinks links, QWidget* parent = nullptr);

  // Writes the contact and its notes and brings the main window's slot up
  // to date. The window stays open.
  void Save();

  // Every unload (close box, close(), accept, reject) passes here or
  // through closeEvent and saves once.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Layout (contact_editor_layout.cpp)
  void BuildLayout();
  void BuildHelpPanel();
  void BuildFields();
  void BuildColourGrid();
  void BuildNotes();
  void BuildEntryColumn();
  void BuildHiddenControls();
  void AdaptToSmallFonts();
  void RegisterHelpKeys();

  // The additional entries' events (contact_editor_entries.cpp)
  void ConnectEntries();
  bool EntryEvent(QWidget* watched, QEvent* event);
  int EntryOf(const QObject* control) const;
  void HoverEntry(int k);
  void ShowEntry(int k);
  QWidget* EntryDragStart(QWidget* source);
  void EntryDrop(QWidget* dragged, QWidget* target);
  void EntryClicked(QWidget* source, Qt::MouseButton button);
  void EditEntry(int k);
  void ShowEntryMenu(int k);
  void EntryCommand(const QString& command);
  void DialEntry();
  void MailEntry();

  // Behaviour
  void Load(const QString& name, const QString& number, const QString& email);
  void LoadNotes();
  bool JustOpened() const;
  void Connect();
  void UpdateCaptionAndButtons();
  bool FieldKeyReleased(QObject* field, int key);
  void Unload();
  void SaveAndExit();
  void SaveAndContinue();
  void ColourChosen();
  void NotesFontToggled(bool large);
  void DialMain();
  void MailMain();
  void PrintReleased(QPoint at);
  void ClearHighlight();
  QPlainTextEdit* VisibleNotes() const;
  bool ClosesOnRelease(QObject* watched) const;

  State& state_;
  EditorLinks links_;
  Twips twips_;
  Column column_;
  int slot_;
  int group_;
  ContactRecord record_;
  bool unloaded_ = false;
  // The notes file's bytes as loaded (none when it is too large to edit)
  // and the box's text right after loading.
  std::optional<QByteArray> notesBytes_;
  QString loadedNotes_;
  // When the window was shown (the platform's tick count), and whether the
  // release of a press it ignored is still to come.
  std::uint32_t shownAt_ = 0;
  bool ignoringRelease_ = false;

  QFrame* helpFrame_ = nullptr;
  std::array<QLabel*, 2> helpLabel_{};
  QLabel* contactLabel_ = nullptr;
  QLineEdit* contact_ = nullptr;
  QLabel* numberLabel_ = nullptr;
  QLineEdit* number_ = nullptr;
  QPushButton* mainDialBtn_ = nullptr;
  QLabel* emailLabel_ = nullptr;
  QLineEdit* email_ = nullptr;
  QPushButton* mainEmailBtn_ = nullptr;
  QLabel* colorLabel_ = nullptr;
  ColourGrid* colours_ = nullptr;
  QPushButton* saveBtn_ = nullptr;
  std::array<QPlainTextEdit*, 2> notesBoxes_{};
  QPushButton* saveAndContinueBtn_ = nullptr;
  QFrame* boldFrame_ = nullptr;
  QCheckBox* boldCheck_ = nullptr;
  QPushButton* printBtn_ = nullptr;
  QFrame* entryFrame_ = nullptr;
  std::array<QLabel*, 2> entryDetails_{};
  std::array<QLabel*, kExtraCount> entryNames_{};
  QFrame* trash_ = nullptr;
  QLabel* trashLabel_ = nullptr;
  QPushButton* dialButton_ = nullptr;
  QPushButton* emailButton_ = nullptr;
  QMenu* entryMenu_ = nullptr;
  QTimer* captionTimer_ = nullptr;
  QLabel* printLabel_ = nullptr;
  QWidget* holdfocus_ = nullptr;

  std::unique_ptr<QuickHelp> help_;
  QHash<const QObject*, QString> helpKeys_;
  DragTracker* drag_ = nullptr;
  NotesPrinting printing_{state_.platform};
};

}  // namespace korrimo
