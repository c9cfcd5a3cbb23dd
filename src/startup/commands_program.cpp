#include "startup/commands_program.h"

#include "platform/executable_folder.h"
#include "platform/file_names.h"
#include "store/data_file.h"

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korrimo {
namespace {

QString CommandsPath() { return ExecutableFolder() + kCommandsProgram; }

int CannotStart(const QString& path, const QString& why) {
  std::fputs(QString("korrimo: cannot start %1: %2\n").arg(path, why).toLocal8Bit().constData(),
             stderr);
  return EXIT_FAILURE;
}

}  // namespace

int BecomeCommands(char** argv) {
  const QByteArray path = EncodeName(CommandsPath());
  argv[0] = const_cast<char*>(path.constData());
  ::execv(path.constData(), argv);
  return CannotStart(CommandsPath(), QString::fromLocal8Bit(std::strerror(errno)));
}

LinkOutcome NumberOfLinkByCommands(const QString& link) {
  // QProcess spells the program in the locale's encoding, which loses the
  // bytes of a folder name that is not UTF-8: the folder, opened by its exact
  // name, is reached through its descriptor instead.
  const Descriptor folder{
      ::open(EncodeName(ExecutableFolder()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
  QProcess commands;
  commands.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  commands.start(QString("/proc/self/fd/%1/%2").arg(folder.fd).arg(kCommandsProgram),
                 {"--tel-link", link});
  if (!commands.waitForFinished(-1) || commands.exitStatus() != QProcess::NormalExit)
    return {std::nullopt, CannotStart(CommandsPath(), commands.errorString())};
  if (commands.exitCode() != 0) return {std::nullopt, commands.exitCode()};
  return {QString::fromUtf8(commands.readAllStandardOutput()).trimmed(), 0};
}

}  // namespace korrimo
