#include "launcher/launcher.h"

#include "platform/x11/user_folders.h"
#include "store/text_field.h"

#include <QFile>

#include <unistd.h>
#include <vector>

namespace korrimo {
namespace {

// The shell's code for "command not found".
constexpr int kNoHandler = 127;

bool Usable(const QString& target) {
  return !target.isEmpty() && !target.startsWith('-') && !target.contains(QChar(0));
}

}  // namespace

QString HandOffPath() {
  // The same rule as the program's own data folder.
  return UserDataHome() + "/Varnel Software/Korrimo_Data/brelm.dat";
}

std::optional<QString> ReadTarget(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString target = FromCodePage(file.readAll());
  if (!Usable(target)) return std::nullopt;
  return target;
}

QList<QByteArray> HandlerArguments(const QString& target) {
  return {"xdg-open", target.toLocal8Bit()};
}

int RunHandler(QList<QByteArray> arguments) {
  std::vector<char*> argv;
  for (QByteArray& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  return kNoHandler;
}

}  // namespace korrimo
