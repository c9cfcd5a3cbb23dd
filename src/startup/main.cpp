#include "commands/command_line.h"
#include "platform/copy_channel.h"
#include "platform/x11/real_platform.h"
#include "startup/commands_program.h"
#include "startup/link_hand_off.h"
#include "startup/program.h"
#include "startup/program_icon.h"
#include "ui/control_map.h"

#include <QApplication>

#include <cstdio>

namespace {

using korrimo::CopyRequest;

// How long a link's number is offered to the running copy: it may be
// starting, or held up for a few seconds by a flood of connections.
constexpr int kLinkWaitMs = 10000;

// The copy started for a telephone link asks for its place before the
// start-up does, and both must get the one answer.
class LinkCopyPlatform final : public korrimo::RealPlatform {
 public:
  bool ClaimInstance() override {
    if (!claimed_) claimed_ = RealPlatform::ClaimInstance();
    return claimed_;
  }

 private:
  bool claimed_ = false;
};

// How long a key binding's --toggle or --show waits for the running copy to
// confirm; no copy listening answers at once.
constexpr int kWindowRequestWaitMs = 5000;

// The program with its window, then `first` handled by it. A telephone
// link's number goes to the running copy when there is one, else this copy
// starts and dials it.
int RunWindow(int argc, char** argv, const std::optional<CopyRequest>& first) {
  // The function key, the window lookup and the tray need X11; on a Wayland
  // desktop this runs through XWayland.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fputs(
        "Korrimo needs an X display (DISPLAY is not set).\n"
        "To try it without a desktop: Xvfb :99 & DISPLAY=:99 openbox & DISPLAY=:99 korrimo\n",
        stderr);
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(korrimo::ProgramIcon());
  const auto controlMap = korrimo::ControlMap::FromEnvironment();
  const korrimo::ChannelPlace channel = korrimo::SessionChannelPlace();
  LinkCopyPlatform platform;
  const bool dial = first && first->kind == CopyRequest::Kind::Dial;
  if (dial && !platform.ClaimInstance())
    return korrimo::HandToRunningCopy(platform, channel, first->number, kLinkWaitMs, stderr);
  korrimo::State state(platform);
  korrimo::Program program(state);
  korrimo::CopyChannel copies([&program](const CopyRequest& request) { program.Handle(request); });
  if (!copies.Listen(channel.path)) {
    const QString why =
        channel.path.isEmpty() ? channel.problem : "cannot listen at " + channel.path;
    std::fputs(("korrimo: telephone links cannot reach this copy: " + why + '\n')
                   .toLocal8Bit()
                   .constData(),
               stderr);
  }
  if (first) program.Handle(*first);
  return QApplication::exec();
}

// What --toggle and --show ask of the running copy.
std::optional<CopyRequest> WindowRequest(korrimo::CommandLine::Kind kind) {
  if (kind == korrimo::CommandLine::Kind::Toggle) return CopyRequest{CopyRequest::Kind::Toggle, {}};
  if (kind == korrimo::CommandLine::Kind::Show) return CopyRequest{CopyRequest::Kind::Show, {}};
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const korrimo::CommandLine command = korrimo::ParseCommandLine(korrimo::ArgumentsOf(argc, argv));
  if (const std::optional<int> code = korrimo::AnswerAtOnce(command)) return *code;
  // Before anything of the display is touched.
  if (korrimo::RunsWithoutWindow(command.kind)) return korrimo::BecomeCommands(argv);
  if (const std::optional<CopyRequest> request = WindowRequest(command.kind)) {
    if (korrimo::SendToRunningCopy(korrimo::SessionChannelPlace().path, *request,
                                   kWindowRequestWaitMs))
      return 0;
    // None runs (or none can be reached): a started copy shows its window;
    // toggling would hide one a first start shows.
    return RunWindow(argc, argv, CopyRequest{CopyRequest::Kind::Show, {}});
  }
  if (command.kind != korrimo::CommandLine::Kind::Dial) return RunWindow(argc, argv, std::nullopt);
  // The numbering rules are loaded by a short-lived process, so that this
  // one, which may become the running copy, never holds them.
  const korrimo::LinkOutcome link = korrimo::NumberOfLinkByCommands(command.link);
  if (!link.number) return link.exitCode;
  return RunWindow(argc, argv, CopyRequest{CopyRequest::Kind::Dial, *link.number});
}
