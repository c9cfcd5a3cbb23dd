#include "dialing/tel_link.h"
#include "platform/copy_channel.h"
#include "platform/x11/real_platform.h"
#include "platform/x11/terminal_platform.h"
#include "startup/command_line.h"
#include "startup/contacts_command.h"
#include "startup/link_hand_off.h"
#include "startup/program.h"
#include "startup/program_icon.h"
#include "ui/control_map.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

using korrimo::CopyRequest;

// How long a later copy waits for the running one to take its request.
constexpr int kHandOverWaitMs = 5000;
// A link's number is tried longer: the running copy may be starting, or held
// up for a few seconds by a flood of connections.
constexpr int kLinkWaitMs = 10000;

// --import and --export run in the terminal, with no window and no display.
int RunContactsCommand(int argc, char** argv, const korrimo::CommandLine& command) {
  QCoreApplication app(argc, argv);
  korrimo::TerminalPlatform platform;
  const QString folder = korrimo::ActiveDataFolder(platform);
  if (command.kind == korrimo::CommandLine::Kind::Export)
    return korrimo::RunExport(platform, folder, command.file, command.group, stdout, stderr);
  const int code =
      korrimo::RunImport(platform, folder, command.file, command.group, stdout, stderr);
  // A running copy shows the new contacts at once; none running is no error.
  if (code != korrimo::kExitWrong)
    korrimo::SendToRunningCopy(korrimo::SessionChannelPlace().path, {CopyRequest::Kind::Reload, {}},
                               kHandOverWaitMs);
  return code;
}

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

// The program with its window; `dial`, from a telephone link, goes to the
// running copy when there is one, else this copy starts and dials it.
int RunWindow(int argc, char** argv, const std::optional<QString>& dial) {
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
  if (dial && !platform.ClaimInstance())
    return korrimo::HandToRunningCopy(platform, channel, *dial, kLinkWaitMs, stderr);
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
  if (dial) program.Handle({CopyRequest::Kind::Dial, *dial});
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
  const korrimo::CommandLine command = korrimo::ParseCommandLine(arguments);
  switch (command.kind) {
    case korrimo::CommandLine::Kind::Wrong:
      std::fputs(("korrimo: " + command.error + '\n').toLocal8Bit().constData(), stderr);
      std::fputs(korrimo::kUsage, stderr);
      return korrimo::kExitWrong;
    case korrimo::CommandLine::Kind::Import:
    case korrimo::CommandLine::Kind::Export:
      return RunContactsCommand(argc, argv, command);
    case korrimo::CommandLine::Kind::Dial: {
      const korrimo::TelNumber number =
          korrimo::NumberOfLink(command.link, korrimo::SystemRegion());
      if (!number.error.isEmpty()) {
        std::fputs(("korrimo: cannot dial: " + number.error + '\n').toLocal8Bit().constData(),
                   stderr);
        return korrimo::kExitWrong;
      }
      return RunWindow(argc, argv, number.number);
    }
    case korrimo::CommandLine::Kind::Window:
      break;
  }
  return RunWindow(argc, argv, std::nullopt);
}
