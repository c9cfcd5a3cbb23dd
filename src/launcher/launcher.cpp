/*
 * Reads the address the main program left in its hand-off file and gives it to xdg-open.
 * ReadTarget accepts only a small regular file, and TargetFromBytes decodes it and refuses
 * unusable text. HandlerArguments builds the argument vector, and RunHandler replaces the process
 * with the handler.
 */
#include "launcher/launcher.h"

#include "platform/file_names.h"
#include "store/folders.h"
#include "store/text_field.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korrimo {
namespace {

// The shell's code for "command not found".
constexpr int kNoHandler = 127;

// Far more than any address the program hands over.
constexpr qint64 kMaxTargetBytes = 64 * 1024;

bool Usable(const QString& target) {
  // A leading "-" would be read as an option by xdg-open, and a NUL would cut the argument short
  // once it becomes a C string in argv.
  return !target.isEmpty() && !target.startsWith('-') && !target.contains(QChar(0));
}

std::optional<QByteArray> ReadPlainFile(const QString& path) {
  // No waiting on a FIFO and no following a link: a plain file or nothing.
  const int fd =
      ::open(EncodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // With O_NOFOLLOW a symbolic link fails here, so a link yields nothing.
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<QByteArray> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxTargetBytes) {
    QByteArray buffer(info.st_size, Qt::Uninitialized);
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A short read leaves bytes empty, so a file that shrank after fstat gives no target rather
    // than a cut-off one.
    if (got == buffer.size()) bytes = buffer;
  }
  ::close(fd);
  return bytes;
}

}  // namespace

QString HandOffPath(const QString& userDataFolder, const QString& userName) {
  return HandOffFile(PrivateDataFolderFor(userDataFolder, userName, false));
}

std::optional<QString> ReadTarget(const QString& path) {
  const std::optional<QByteArray> bytes = ReadPlainFile(path);
  if (!bytes) return std::nullopt;
  return TargetFromBytes(*bytes);
}

std::optional<QString> TargetFromBytes(const QByteArray& bytes) {
  const QString target = FromCodePage(bytes);
  if (!Usable(target)) return std::nullopt;
  return target;
}

QList<QByteArray> HandlerArguments(const QString& target) {
  return {"xdg-open", target.toLocal8Bit()};
}

int RunHandler(QList<QByteArray> arguments) {
  std::vector<char*> argv;
  // The pointers point into `arguments`, which is this function's own copy and lives until execvp
  // runs.
  for (QByteArray& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  // execvp returns only when it fails, so reaching this line means the handler could not be
  // started.
  return kNoHandler;
}

}  // namespace korrimo
