#include "startup/program.h"

#include "contacteditor/contact_editor.h"
#include "contacteditor/slot_hold.h"
#include "dialing/launch.h"
#include "dialing/number_filter.h"
#include "groups/global_change_dialog.h"
#include "options/about_dialog.h"
#include "options/about_rules.h"
#include "options/options_dialog.h"
#include "startup/header_click.h"
#include "startup/session_end.h"
#include "startup/startup.h"

#include <QTimer>

#include <memory>
#include <optional>

namespace korrimo {

OptionsLinks OptionsLinksFor(State& state, Residency& resident) {
  MainWindow& mainWindow = resident.Window();
  return {[&mainWindow] { mainWindow.ApplyQuickHelpMode(); },
          [&resident] { resident.ConfigureHook(); },
          [&state, &mainWindow] { SelectDataSet(state, mainWindow); }};
}

QPoint AboutPlaceOver(const State& state, MainWindow& mainWindow) {
  const QRect controls =
      mainWindow.WidgetRectTwips(mainWindow.findChild<QWidget*>("ControlsFrame"));
  return AboutPlace(mainWindow.FramePositionTwips(), controls.topLeft(), state.CaptionHeight);
}

Program::Program(State& state)
    : state_(state), dialer_(state), resident_(Main(state)), mainWindow_(&resident_->Window()) {
  Connect();
  dialer_.OnNoModem([this] { mainWindow_->RestoreDefaultCursors(); });
  sessionEnd_ = std::make_unique<SessionEnd>([this] { resident_->EndProgram(); });
}

Program::~Program() = default;

void Program::Connect() {
  QObject::connect(mainWindow_, &MainWindow::DialRequested, mainWindow_,
                   [this](const QString& number) { dialer_.DialIt(number); });
  QObject::connect(mainWindow_, &MainWindow::MailRequested, mainWindow_,
                   [this](const QString& address) { MailIt(state_, address); });
  QObject::connect(mainWindow_, &MainWindow::EditorRequested, mainWindow_,
                   [this](Column column, int slot, const QString& name, const QString& number,
                          const QString& email) { OpenEditor(column, slot, name, number, email); });
  QObject::connect(resident_.get(), &Residency::EditorCloseRequested, mainWindow_, [this] {
    if (editor_) editor_->close();
  });
  QObject::connect(mainWindow_, &MainWindow::OptionsRequested, mainWindow_,
                   [this] { OpenOptions(); });
  QObject::connect(mainWindow_, &MainWindow::AboutRequested, mainWindow_, [this] { OpenAbout(); });
  QObject::connect(mainWindow_, &MainWindow::GlobalChangeRequested, mainWindow_,
                   [this] { OpenGlobalChange(); });
  QObject::connect(mainWindow_, &MainWindow::HeaderClicked, mainWindow_,
                   [this](Column column, Qt::MouseButton button) {
                     HeaderClick(state_, *mainWindow_, column, button);
                   });
}

void Program::Handle(const CopyRequest& request) {
  // Later, from the event loop: the request arrives inside a socket's
  // handler, and dialing waits in loops of its own.
  QTimer::singleShot(0, mainWindow_, [this, request] {
    switch (request.kind) {
      case CopyRequest::Kind::Dial:
        dialer_.DialIt(request.number);
        break;
      case CopyRequest::Kind::Reload:
        mainWindow_->LoadColumns();
        break;
      case CopyRequest::Kind::Show:
        resident_->Activate();
        break;
      case CopyRequest::Kind::Toggle:
        resident_->ActOnFunctionKey();
        break;
    }
  });
}

// The main window stays hidden while the editor is open and shows again when
// it has closed.
void Program::OpenEditor(Column column, int slot, const QString& name, const QString& number,
                         const QString& email) {
  // No import or other copy writes the slot while it is being edited.
  const auto hold = std::make_shared<std::optional<SlotLock>>();
  switch (TakeSlotForEditor(state_, column.Of(state_.ColumnGroups), slot, name, *hold)) {
    case SlotOpening::Ready:
      break;
    case SlotOpening::InUse:
      BeepIt(state_.platform);
      mainWindow_->show();
      return;
    case SlotOpening::Changed:
      mainWindow_->LoadColumns();
      BeepIt(state_.platform);
      mainWindow_->show();
      return;
  }
  EditorLinks links{
      [this](const QString& cleaned) { dialer_.DialIt(cleaned); },
      [this](const QString& address) { MailIt(state_, address); },
      [this] { mainWindow_->ClearHighlight(); },
      [this](Column column, int slot, const QString& caption, std::int32_t colour,
             const QString& tag) { mainWindow_->UpdateSlot(column, slot, caption, colour, tag); }};
  auto* editor = new ContactEditor(state_, name, number, email, std::move(links), mainWindow_);
  // Modal in that the main window waits for it, but blocking nothing else:
  // the tray icon and its "Close" stay usable while it is open.
  editor->setWindowModality(Qt::NonModal);
  editor_ = editor;
  // Closing saves the contact before `finished`; only then is the slot let go.
  QObject::connect(editor, &QDialog::finished, mainWindow_, [this, editor, hold] {
    editor->deleteLater();
    hold->reset();
    mainWindow_->show();
  });
  editor->show();
}

// Modal to the main window only: the tray icon stays usable meanwhile.
// Nothing waits for these windows' answer, so none runs a loop of its own.
void Program::OpenOver(QDialog* window) {
  QObject::connect(window, &QDialog::finished, window, &QObject::deleteLater);
  window->open();
}

void Program::OpenOptions() {
  OpenOver(new OptionsDialog(state_, OptionsLinksFor(state_, *resident_), mainWindow_));
}

void Program::OpenAbout() {
  OpenOver(new AboutDialog(state_, AboutPlaceOver(state_, *mainWindow_), mainWindow_));
}

void Program::OpenGlobalChange() {
  OpenOver(new GlobalChangeDialog(
      state_, [this] { mainWindow_->LoadColumns(); }, mainWindow_));
}

}  // namespace korrimo
