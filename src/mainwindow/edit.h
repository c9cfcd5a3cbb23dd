#pragma once

#include "mainwindow/columns.h"
#include "mainwindow/main_help.h"
#include "mainwindow/moves.h"
#include "store/state.h"
#include "ui/twips.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace korrimo {

class DragTracker;
class EdgeForm;

// The main window: three group columns, the preview, the command buttons,
// the tray icon's menu and the activation timers.
class Edit : public QWidget {
  Q_OBJECT
 public:
  Edit(State& state, const QString& startCaption);
  ~Edit() override;

  // Fills the headers and labels from the data files and saves the shown groups.
  void LoadColumns();
  // Gives the highlighted label its colour back and empties the preview.
  void ClearHighlight();
  // Quick-help panel on (0) or the Minimize button in its place (1).
  void ApplyQuickHelpMode();
  // The denser layout for 96-dpi screens: labels in blocks of five.
  void ApplySmallFontLayout();
  // The activation key from HotKeyChoice: none, or F2..F12 watched system-wide.
  void ConfigureHook();
  void StartClock();
  // Milliseconds until the clock's next tick: a second while the copy is
  // young or shown, else until just after the minute turns.
  int NextClockTickMs() const;
  // Puts the window's frame (the window manager's border included) with its
  // top-left corner at `twips`; the position saved is that same corner.
  void PlaceFrame(QPoint twips);
  QPoint FramePositionTwips();
  // Closes an open contact editor, which saves it, then ends the program.
  void EndProgram();

  // Minimised always means hidden; normal means shown.
  void Minimise();
  void ShowNormalState();
  bool IsNormalState() const;
  WindowId Id();

  // The handlers of the timers and the tray icon, callable by tests.
  void Timer1Tick();
  void TimerHookRun();
  // Waiting for the window manager to answer an activation: each run looks
  // once, without blocking.
  bool WaitingForActivation() const;
  void TimerActivateRun();
  void TimerEdgeRun();
  void TimerEdgeOffRun();
  void TrayMessage(TrayClick click);
  // The hover rule for slot `slot` of column 1..3.
  void Hover(int column, int slot);

  // Where a control sits in the window, in twips (left, top, width, height).
  QRect WidgetRectTwips(const QWidget* widget) const;
  // Takes back the busy pointer of a dial that found no modem.
  void RestoreDefaultCursors();

  // Shows the contact editor modally for a clicked slot, with the preview's
  // name, number and e-mail; returns when it has closed.
  using EditorOpener = std::function<void(int column, int slot, const QString& name,
                                          const QString& number, const QString& email)>;
  void SetEditorOpener(EditorOpener opener);
  // A click on a slot: the editor opens with the main window hidden.
  void OpenEditor(int column, int slot);
  // Called when the program is told to quit while the editor is open.
  void SetEditorCloser(std::function<void()> closer);
  // The dial and mail actions of the preview's buttons.
  void SetPreviewActions(std::function<void(const QString& number)> dial,
                         std::function<void(const QString& address)> mail);
  // What the "Options" and "Upgrades" buttons open; each returns when its
  // window has closed.
  void SetOptionsOpener(std::function<void()> opener);
  void SetAboutOpener(std::function<void()> opener);
  // What the "Number/Address Changes" button opens; returns when it has closed.
  void SetGlobalChangeOpener(std::function<void()> opener);
  // A click on the header of column 1..3 with button 1 (left), 2 or 4.
  void SetHeaderClick(std::function<void(int column, std::int16_t button)> click);
  // How the header of column 1..3 looks, and a new look for it.
  HeaderView HeaderLook(int column) const;
  void ShowHeader(int column, const HeaderView& look);
  // The screen point, in pixels, above the left edge of column 1..3 at the
  // window's top: where a dialog about that column opens.
  QPoint ColumnTopLeft(int column) const;
  // Shows a slot as the editor saved it.
  void UpdateSlot(int column, int slot, const QString& caption, std::int32_t colour,
                  const QString& tag);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  struct Column {
    QFrame* frame = nullptr;
    QLabel* head = nullptr;
    std::array<QLabel*, kSlotCount> labels{};
    std::array<QString, kSlotCount> tags;
  };

  void BuildLayout();
  void BuildColumns();
  void BuildControls();
  void BuildTimersAndMenus();
  void BuildDragTracker();
  void RegisterHelpKeys(QLabel* trashLabel);
  QLabel* AddLabel(QWidget* parent, const QString& name, QRect twips, bool border);
  QPushButton* AddButton(QWidget* parent, const QString& name, const QString& caption, QRect twips);
  void ShowColumns(const std::array<ColumnView, 3>& columns);
  // Drags and clicks of the slots, headers and the preview's buttons.
  bool HandleDragEvent(QWidget* source, QEvent* event);
  QWidget* DragStart(QWidget* source);
  void DragDrop(QWidget* dragged, QWidget* target);
  void Click(QWidget* source, std::int16_t button);
  DropTarget DropTargetOf(const QWidget* target) const;
  // The captions of column 1..3 as shown.
  ShownColumn Captions(int column) const;
  int HeaderColumn(const QObject* control) const;
  void HideFinds();
  // The find box: its controls, the clicks and keys it takes, and its steps.
  void BuildFinder();
  bool FindEvent(QObject* watched, QEvent* event);
  bool FindKey(const QKeyEvent* event);
  void ShowFinds();
  void CancelFinds();
  void FindNextHit();
  void PointAtSlot(int column, int slot);
  void SearchComplete();
  void PlaceSlotButtons(int column, int slot);
  void DialFromPreview();
  void MailFromPreview();
  void ShowEdgeForm(QPoint topLeftTwips);
  void UnloadEdgeForm();
  void SwitchEdgeWatcher();
  void RescheduleClock();
  void RequestQuit();
  void SavePosition();
  // Shows the window, or the window open over it, brings back what the
  // window manager minimised, keeps it above for a moment and asks for the
  // foreground; the answer is awaited by TimerActivateRun.
  void Activate();
  QWidget* FrontWindow();
  void RestoreMinimisedWindows();
  void FinishActivation(WindowId foreground);
  bool IsProgramWindow(WindowId window);
  void Holdfocus();
  void OpenWindow(const std::function<void()>& opener);

  State& state_;
  Twips twips_;
  std::array<Column, 3> columns_;
  QFrame* controlsFrame_ = nullptr;
  QFrame* helpFrame_ = nullptr;
  std::array<QLabel*, 2> helpLabel_{};
  QPushButton* minimizeBtn_ = nullptr;
  QFrame* cframe_ = nullptr;
  QLabel* cName_ = nullptr;
  QLabel* cPhone_ = nullptr;
  QLabel* cEmail_ = nullptr;
  QLabel* cNote_ = nullptr;
  QPushButton* globChangeBtn_ = nullptr;
  QPushButton* optionsBtn_ = nullptr;
  QPushButton* upgradesBtn_ = nullptr;
  QPushButton* findBtn_ = nullptr;
  QFrame* trash_ = nullptr;
  QFrame* finderFrame_ = nullptr;
  QLineEdit* finderText_ = nullptr;
  QPushButton* cancelFindBtn_ = nullptr;
  QLabel* trashLabel_ = nullptr;
  DragTracker* drag_ = nullptr;
  QPushButton* dialButton_ = nullptr;
  QPushButton* emailButton_ = nullptr;
  QWidget* holdfocus_ = nullptr;
  QMenu* cc_ = nullptr;
  QMenu* mnuPopup_ = nullptr;
  QTimer timer1_;
  QTimer timerHook_;
  QTimer timerEdge_;
  QTimer timerEdgeOff_;
  QTimer timerEdgeRestart_;  // the edge watcher's own restart after a touch
  QTimer timerActivate_;
  QTimer timerSavePosition_;  // one save for all the moves of a second
  std::unique_ptr<QuickHelp> help_;
  // Which slot a label shows, and the help key of every control that has one.
  QHash<const QObject*, ListSlot> slotOf_;
  QHash<const QObject*, QString> helpKeys_;
  std::unique_ptr<EdgeForm> edgeForm_;

  bool minimised_ = false;  // in the tray
  int youngTicks_ = 60;     // one-second ticks left in the first minute
  QString lastClock_;
  int activationRetries_ = 0;
  int activationPolls_ = 0;        // looks left while waiting for the window manager
  WindowId activationTarget_ = 0;  // the window the activation brings forward
  EditorOpener openEditor_;
  std::function<void()> closeEditor_;
  std::function<void(const QString&)> dial_;
  std::function<void(const QString&)> mail_;
  std::function<void()> openOptions_;
  std::function<void(int, std::int16_t)> headerClick_;
  std::function<void()> openAbout_;
  std::function<void()> openGlobalChange_;
};

}  // namespace korrimo
