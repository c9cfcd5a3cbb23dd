#pragma once

#include "mainwindow/main_window.h"
#include "store/state.h"
#include "ui/twips.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QMenu;

namespace korrimo {

class EdgeButton;

// What keeps the program resident beside its main window: the tray icon and
// its menu, the function key, bringing the window forward (and waiting for
// the window manager's answer), the screen-edge button, and the caption
// clock, which also carries out the menu's "Close". It owns the main window.
class Residency : public QObject {
  Q_OBJECT
 public:
  Residency(State& state, const QString& startCaption);
  ~Residency() override;

  MainWindow& Window() { return *window_; }

  // The activation key from HotKeyChoice: none, or F2..F12 watched system-wide.
  void ConfigureHook();
  void StartClock();
  // Milliseconds until the clock's next tick: a second while the copy is
  // young or shown, else until just after the minute turns.
  int NextClockTickMs() const;
  // Closes an open contact editor, which saves it, then ends the program.
  void EndProgram();

  // The handlers of the timers and the tray icon, callable by tests.
  void ClockTick();
  void ActOnFunctionKey();
  // Shows the window, or the window open over it, brings back what the
  // window manager minimised, keeps it above for a moment and asks for the
  // foreground; the answer is awaited by PollActivation.
  void Activate();
  // Waiting for the window manager to answer an activation: each run looks
  // once, without blocking.
  bool WaitingForActivation() const;
  void PollActivation();
  void PollEdges();
  void PollEdgeButtonLeft();
  void TrayMessage(TrayClick click);

 signals:
  // The program is about to end while the contact editor is open: the
  // editor is to close, which saves it.
  void EditorCloseRequested();

 private:
  void BuildTimers();
  void BuildTrayMenu();
  void JoinWindow();
  void RescheduleClock();
  void PauseClock();
  void ResumeClock();
  void RequestQuit();
  void SwitchEdgeWatcher();
  bool IsProgramWindow(WindowId window);
  QWidget* FrontWindow();
  void RestoreMinimisedWindows();
  void FinishActivation(WindowId foreground);
  void ShowEdgeButton(QPoint topLeftTwips);
  void CloseEdgeButton();

  State& state_;
  Twips twips_;
  std::unique_ptr<MainWindow> window_;
  QMenu* trayMenu_ = nullptr;  // the window's, as a popup of the program
  std::unique_ptr<EdgeButton> edgeButton_;
  QTimer clockTimer_;
  QTimer functionKeyTimer_;
  QTimer activationTimer_;
  QTimer edgeTimer_;
  QTimer edgeLeaveTimer_;
  QTimer edgeRestartTimer_;  // the edge watcher's own restart after a touch

  int youngTicks_ = 60;  // one-second ticks left in the first minute
  QString lastClock_;
  bool clockPaused_ = false;  // stopped while a message is shown
  int activationRetries_ = 0;
  int activationPolls_ = 0;        // looks left while waiting for the window manager
  WindowId activationTarget_ = 0;  // the window the activation brings forward
};

}  // namespace korrimo
