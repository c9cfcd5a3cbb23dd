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

#include <QEventLoop>
#include <QTimer>

#include <optional>

namespace korrimo {

OptionsLinks OptionsLinksFor(State& state, Edit& edit) {
  return {[&edit] { edit.ApplyQuickHelpMode(); }, [&edit] { edit.ConfigureHook(); },
          [&state, &edit] { SelectDataSet(state, edit); }};
}

QPoint AboutPlaceOver(const State& state, Edit& edit) {
  const QRect controls = edit.WidgetRectTwips(edit.findChild<QWidget*>("ControlsFrame"));
  return AboutPlace(edit.FramePositionTwips(), controls.topLeft(), state.CaptionHeight);
}

Program::Program(State& state) : state_(state), dialer_(state), edit_(Main(state)) {
  edit_->SetPreviewActions([this](const QString& number) { dialer_.DialIt(number); },
                           [this](const QString& address) { MailIt(state_, address); });
  edit_->SetEditorOpener(
      [this](int column, int slot, const QString& name, const QString& number,
             const QString& email) { OpenEditor(column, slot, name, number, email); });
  dialer_.OnNoModem([this] { edit_->RestoreDefaultCursors(); });
  edit_->SetEditorCloser([this] {
    if (editor_) editor_->close();
  });
  edit_->SetOptionsOpener([this] { OpenOptions(); });
  edit_->SetAboutOpener([this] { OpenAbout(); });
  edit_->SetGlobalChangeOpener([this] { OpenGlobalChange(); });
  edit_->SetHeaderClick(
      [this](int column, std::int16_t button) { HeaderClick(state_, *edit_, column, button); });
  sessionEnd_ = std::make_unique<SessionEnd>([this] { edit_->EndProgram(); });
}

Program::~Program() = default;

void Program::Handle(const CopyRequest& request) {
  // Later, from the event loop: the request arrives inside a socket's
  // handler, and dialing waits in loops of its own.
  QTimer::singleShot(0, edit_.get(), [this, request] {
    if (request.kind == CopyRequest::Kind::Dial)
      dialer_.DialIt(request.number);
    else
      edit_->LoadColumns();
  });
}

void Program::OpenEditor(int column, int slot, const QString& name, const QString& number,
                         const QString& email) {
  // No import or other copy writes the slot while it is being edited.
  std::optional<SlotLock> hold;
  switch (TakeSlotForEditor(state_, state_.ColumnGroups[column - 1], slot, name, hold)) {
    case SlotOpening::Ready:
      break;
    case SlotOpening::InUse:
      BeepIt(state_.platform);
      return;
    case SlotOpening::Changed:
      edit_->LoadColumns();
      BeepIt(state_.platform);
      return;
  }
  EditorLinks links{
      [this](const QString& cleaned) { dialer_.DialIt(cleaned); },
      [this](const QString& address) { MailIt(state_, address); },
      [this] { edit_->ClearHighlight(); },
      [this](int column, int slot, const QString& caption, std::int32_t colour,
             const QString& tag) { edit_->UpdateSlot(column, slot, caption, colour, tag); }};
  AddNo editor(state_, name, number, email, std::move(links), edit_.get());
  // Modal in that the main window waits for it, but blocking nothing else:
  // the tray icon and its "Close" stay usable while it is open.
  editor.setWindowModality(Qt::NonModal);
  editor_ = &editor;
  QEventLoop untilClosed;
  QObject::connect(&editor, &QDialog::finished, &untilClosed, &QEventLoop::quit);
  editor.show();
  untilClosed.exec();
}

// Modal to the main window only: the tray icon stays usable meanwhile.
void Program::OpenOptions() {
  SettingsForm options(state_, OptionsLinksFor(state_, *edit_), edit_.get());
  options.setWindowModality(Qt::WindowModal);
  options.exec();
}

void Program::OpenAbout() {
  AboutForm about(state_, AboutPlaceOver(state_, *edit_), edit_.get());
  about.setWindowModality(Qt::WindowModal);
  about.exec();
}

// Modal to the main window, like the Options.
void Program::OpenGlobalChange() {
  GlobalForm form(
      state_, [this] { edit_->LoadColumns(); }, edit_.get());
  form.setWindowModality(Qt::WindowModal);
  form.exec();
}

}  // namespace korrimo
