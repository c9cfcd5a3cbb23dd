#include "startup/program.h"

#include "contacteditor/add_no.h"
#include "contacteditor/slot_hold.h"
#include "dialing/launch.h"
#include "dialing/number_filter.h"
#include "groups/global_form.h"
#include "options/about_form.h"
#include "options/about_rules.h"
#include "options/settings_form.h"
#include "startup/header_click.h"
#include "startup/session_end.h"
#include "startup/startup.h"

#include <QTimer>

#include <memory>
#include <optional>

namespace korrimo {

OptionsLinks OptionsLinksFor(State& state, Residency& resident) {
  Edit& edit = resident.Window();
  return {[&edit] { edit.ApplyQuickHelpMode(); }, [&resident] { resident.ConfigureHook(); },
          [&state, &edit] { SelectDataSet(state, edit); }};
}

QPoint AboutPlaceOver(const State& state, Edit& edit) {
  const QRect controls = edit.WidgetRectTwips(edit.findChild<QWidget*>("ControlsFrame"));
  return AboutPlace(edit.FramePositionTwips(), controls.topLeft(), state.CaptionHeight);
}

Program::Program(State& state)
    : state_(state), dialer_(state), resident_(Main(state)), edit_(&resident_->Window()) {
  Connect();
  dialer_.OnNoModem([this] { edit_->RestoreDefaultCursors(); });
  sessionEnd_ = std::make_unique<SessionEnd>([this] { resident_->EndProgram(); });
}

Program::~Program() = default;

void Program::Connect() {
  QObject::connect(edit_, &Edit::DialRequested, edit_,
                   [this](const QString& number) { dialer_.DialIt(number); });
  QObject::connect(edit_, &Edit::MailRequested, edit_,
                   [this](const QString& address) { MailIt(state_, address); });
  QObject::connect(edit_, &Edit::EditorRequested, edit_,
                   [this](Column column, int slot, const QString& name, const QString& number,
                          const QString& email) { OpenEditor(column, slot, name, number, email); });
  QObject::connect(resident_.get(), &Residency::EditorCloseRequested, edit_, [this] {
    if (editor_) editor_->close();
  });
  QObject::connect(edit_, &Edit::OptionsRequested, edit_, [this] { OpenOptions(); });
  QObject::connect(edit_, &Edit::AboutRequested, edit_, [this] { OpenAbout(); });
  QObject::connect(edit_, &Edit::GlobalChangeRequested, edit_, [this] { OpenGlobalChange(); });
  QObject::connect(edit_, &Edit::HeaderClicked, edit_,
                   [this](Column column, Qt::MouseButton button) {
                     HeaderClick(state_, *edit_, column, button);
                   });
}

void Program::Handle(const CopyRequest& request) {
  // Later, from the event loop: the request arrives inside a socket's
  // handler, and dialing waits in loops of its own.
  QTimer::singleShot(0, edit_, [this, request] {
    if (request.kind == CopyRequest::Kind::Dial)
      dialer_.DialIt(request.number);
    else
      edit_->LoadColumns();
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
      edit_->show();
      return;
    case SlotOpening::Changed:
      edit_->LoadColumns();
      BeepIt(state_.platform);
      edit_->show();
      return;
  }
  EditorLinks links{
      [this](const QString& cleaned) { dialer_.DialIt(cleaned); },
      [this](const QString& address) { MailIt(state_, address); },
      [this] { edit_->ClearHighlight(); },
      [this](Column column, int slot, const QString& caption, std::int32_t colour,
             const QString& tag) { edit_->UpdateSlot(column, slot, caption, colour, tag); }};
  auto* editor = new AddNo(state_, name, number, email, std::move(links), edit_);
  // Modal in that the main window waits for it, but blocking nothing else:
  // the tray icon and its "Close" stay usable while it is open.
  editor->setWindowModality(Qt::NonModal);
  editor_ = editor;
  // Closing saves the contact before `finished`; only then is the slot let go.
  QObject::connect(editor, &QDialog::finished, edit_, [this, editor, hold] {
    editor->deleteLater();
    hold->reset();
    edit_->show();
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
  OpenOver(new SettingsForm(state_, OptionsLinksFor(state_, *resident_), edit_));
}

void Program::OpenAbout() {
  OpenOver(new AboutForm(state_, AboutPlaceOver(state_, *edit_), edit_));
}

void Program::OpenGlobalChange() {
  OpenOver(new GlobalForm(
      state_, [this] { edit_->LoadColumns(); }, edit_));
}

}  // namespace korrimo
