#pragma once

#include "dialing/dialer.h"
#include "mainwindow/main_window.h"
#include "mainwindow/residency.h"
#include "options/options_links.h"
#include "platform/copy_channel.h"
#include "store/state.h"

#include <QPointer>

#include <memory>

class QDialog;

namespace korrimo {

class ContactEditor;
class SessionEnd;

// What a change in the Options makes happen in the main window and the
// resident program.
OptionsLinks OptionsLinksFor(State& state, Residency& resident);

// Where the About box opens: over the main window's control panel.
QPoint AboutPlaceOver(const State& state, MainWindow& mainWindow);

// The running program: the start-up sequence, then the main window joined to
// the dialer, the mail launcher and the contact editor.
class Program {
 public:
  explicit Program(State& state);
  ~Program();

  // A later copy's request: a number to dial as the preview's Dial button
  // does, the columns to load again after an import, or the window to show,
  // or to show or hide as the function key does.
  void Handle(const CopyRequest& request);

 private:
  void Connect();
  void OpenEditor(Column column, int slot, const QString& name, const QString& number,
                  const QString& email);
  // Opens a window over the main window, modal to it, and forgets it when closed.
  void OpenOver(QDialog* window);
  void OpenOptions();
  void OpenAbout();
  void OpenGlobalChange();

  State& state_;
  Dialer dialer_;
  std::unique_ptr<Residency> resident_;
  MainWindow* const mainWindow_;
  QPointer<ContactEditor> editor_;
  std::unique_ptr<SessionEnd> sessionEnd_;
};

}  // namespace korrimo
