// korrimo-commands: the import, the export and the numbers of telephone
// links, beside the program and without a display. The program hands these
// arguments on unchanged.
#include "commands/command_line.h"
#include "commands/contacts_command.h"
#include "dialing/tel_link.h"
#include "platform/copy_channel.h"
#include "platform/terminal/terminal_system.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using korrimo::CommandLine;

// How long a finished import waits for the running copy to take its reload.
constexpr int kHandOverWaitMs = 5000;

int RunContacts(const CommandLine& command) {
  korrimo::TerminalSystem system;
  const QString folder = korrimo::ActiveDataFolder(system);
  const korrimo::Streams streams{stdin, stdout, stderr};
  if (command.kind == CommandLine::Kind::Export)
    return korrimo::RunExport(system, folder, command, streams);
  const int code = korrimo::RunImport(system, folder, command, streams);
  // A running copy shows the new contacts at once; none running is no error.
  if (code != korrimo::kExitWrong)
    korrimo::SendToRunningCopy(korrimo::SessionChannelPlace().path,
                               {korrimo::CopyRequest::Kind::Reload, {}}, kHandOverWaitMs);
  return code;
}

// The number to dial on the standard output, or why not on the error.
int PrintLinkNumber(const QString& link) {
  const korrimo::TelNumber number = korrimo::NumberOfLink(link, korrimo::SystemRegion());
  if (!number.error.isEmpty()) {
    std::fputs(("korrimo: cannot dial: " + number.error + '\n').toLocal8Bit().constData(), stderr);
    return korrimo::kExitWrong;
  }
  std::fputs((number.number + '\n').toUtf8().constData(), stdout);
  return korrimo::kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const CommandLine command = korrimo::ParseCommandLine(korrimo::ArgumentsOf(argc, argv));
  if (const std::optional<int> code = korrimo::AnswerAtOnce(command)) return *code;
  switch (command.kind) {
    case CommandLine::Kind::Import:
    case CommandLine::Kind::Export:
      return RunContacts(command);
    case CommandLine::Kind::TelLink:
      return PrintLinkNumber(command.link);
    default:
      std::fputs("korrimo-commands: the window and its links are korrimo's own\n", stderr);
      return korrimo::kExitWrong;
  }
}
