#pragma once

#include "mainwindow/columns.h"
#include "mainwindow/main_help.h"
#include "mainwindow/moves.h"
#include "store/state.h"
#include "ui/twips.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace korrimo {

class DragTracker;
class FindBox;
class PreviewPanel;

// The main window: three group columns and their drags, with the preview,
// the find box, the quick help, the trash and the command buttons.
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  MainWindow(State& state, const QString& startCaption);
  ~MainWindow() override;

  // Fills the headers and labels from the data files and saves the shown groups.
  void LoadColumns();
  // Gives the highlighted label its colour back and empties the preview.
  void ClearHighlight();
  // Quick-help panel on (0) or the Minimize button in its place (1).
  void ApplyQuickHelpMode();
  // The denser layout for 96-dpi screens: labels in blocks of five.
  void ApplySmallFontLayout();
  // Puts the window's frame (the window manager's border included) with its
  // top-left corner at `twips`; the position saved is that same corner.
  void PlaceFrame(QPoint twips);
  QPoint FramePositionTwips();

  // Minimised always means hidden; normal means shown.
  void Minimise();
  void ShowNormalState();
  bool IsNormalState() const;
  bool IsMinimised() const { return minimised_; }
  WindowId Id();

  // The hover rule for a slot of a column.
  void Hover(Column column, int slot);

  // Where a control sits in the window, in twips (left, top, width, height).
  QRect WidgetRectTwips(const QWidget* widget) const;
  // Takes back the busy pointer of a dial that found no modem.
  void RestoreDefaultCursors();

  // A click on a slot: the window hides and asks for the contact editor.
  void OpenEditor(Column column, int slot);
  // How a column's header looks, and a new look for it.
  HeaderView HeaderLook(Column column) const;
  void ShowHeader(Column column, const HeaderView& look);
  // The screen point, in pixels, above the left edge of a column at the
  // window's top: where a dialog about that column opens.
  QPoint ColumnTopLeft(Column column) const;
  // Shows a slot as the editor saved it.
  void UpdateSlot(Column column, int slot, const QString& caption, std::int32_t colour,
                  const QString& tag);

 signals:
  // The contact editor for a clicked slot, with the preview's name, number
  // and e-mail. The window is hidden; whoever opens the editor shows the
  // window again when it has closed.
  void EditorRequested(Column column, int slot, const QString& name, const QString& number,
                       const QString& email);
  // The preview's Dial and Email buttons.
  void DialRequested(const QString& number);
  void MailRequested(const QString& address);
  // The "Options", "Upgrades" and "Number/Address Changes" buttons.
  void OptionsRequested();
  void AboutRequested();
  void GlobalChangeRequested();
  // A click on a column's header with one of the mouse buttons.
  void HeaderClicked(Column column, Qt::MouseButton button);
  // The window was sent to the tray, or shown, or its state changed.
  void Minimised();
  void Shown();
  void WindowStateChanged();
  // A message box of the window opens and closes: the caption clock waits.
  void MessageOpening();
  void MessageClosed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  struct ColumnControls {
    QFrame* frame = nullptr;
    QLabel* head = nullptr;
    std::array<QLabel*, kSlotCount> labels{};
    std::array<QString, kSlotCount> tags;
  };

  void BuildLayout();
  void BuildColumns();
  void BuildControls();
  void BuildParts();
  void BuildSlotMenu();
  void BuildDragTracker();
  void RegisterHelpKeys();
  QLabel* AddLabel(QWidget* parent, const QString& name, QRect twips, bool border);
  QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, QRect twips);
  void ShowColumns(const std::array<ColumnView, Column::kCount>& columns);
  bool ButtonReleased(QObject* watched, QEvent* event);
  // Drags and clicks of the slots, headers and the preview's buttons.
  bool HandleDragEvent(QWidget* source, QEvent* event);
  QWidget* DragStart(QWidget* source);
  void DragDrop(QWidget* dragged, QWidget* target);
  void Click(QWidget* source, Qt::MouseButton button);
  DropTarget DropTargetOf(const QWidget* target) const;
  // The captions of a column as shown.
  ShownColumn Captions(Column column) const;
  // The column whose header `control` is, if it is one.
  std::optional<Column> HeaderColumn(const QObject* control) const;
  // The find box's steps: each hit shown by the pointer on the name.
  void FindNextHit(const QString& text);
  void PointAtSlot(Column column, int slot);
  void SearchComplete();
  void DialFromPreview();
  void MailFromPreview();
  void Holdfocus();

  State& state_;
  Twips twips_;
  std::array<ColumnControls, Column::kCount> columns_;
  QFrame* controlsFrame_ = nullptr;
  QFrame* helpFrame_ = nullptr;
  std::array<QLabel*, 2> helpLabel_{};
  QPushButton* minimizeBtn_ = nullptr;
  PreviewPanel* preview_ = nullptr;
  QPushButton* globalChangeBtn_ = nullptr;
  QPushButton* optionsBtn_ = nullptr;
  QPushButton* upgradesBtn_ = nullptr;
  QPushButton* findBtn_ = nullptr;
  QFrame* trash_ = nullptr;
  QLabel* trashLabel_ = nullptr;
  FindBox* findBox_ = nullptr;
  DragTracker* drag_ = nullptr;
  QWidget* holdfocus_ = nullptr;
  QMenu* slotMenu_ = nullptr;  // the slots' popup menu
  std::unique_ptr<QuickHelp> help_;
  // Which slot a label shows, and the help key of every control that has one.
  QHash<const QObject*, ListSlot> slotOf_;
  QHash<const QObject*, QString> helpKeys_;

  bool minimised_ = false;  // in the tray
};

}  // namespace korrimo
