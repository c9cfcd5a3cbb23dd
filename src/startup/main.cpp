#include "dialing/tel_link.h"
#include "platform/copy_channel.h"
#include "platform/x11/real_platform.h"
#include "platform/x11/terminal_platform.h"
#include "startup/command_line.h"
#include "startup/contacts_command.h"
#include "startup/program.h"
#include "startup/program_icon.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

using korrimo::CopyRequest;

// How long a later copy waits for the running one to take its request.
constexpr int kHandOverWaitMs = 5000;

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
    korrimo::SendToRunningCopy(korrimo::ChannelPath(), {CopyRequest::Kind::Reload, {}},
                               kHandOverWaitMs);
  return code;
}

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
  const QString channelPath = korrimo::ChannelPath();
  const CopyRequest dialRequest{CopyRequest::Kind::Dial, dial.value_or(QString())};
  if (dial && korrimo::SendToRunningCopy(channelPath, dialRequest, kHandOverWaitMs)) return 0;
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(korrimo::ProgramIcon());
  korrimo::RealPlatform platform;
  korrimo::State state(platform);
  korrimo::Program program(state);
  korrimo::CopyChannel channel([&program](const CopyRequest& request) { program.Handle(request); });
  channel.Listen(channelPath);
  if (dial) program.Handle(dialRequest);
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
