/*
 * Turns the arguments into one CommandLine. --import and --export go through Transfer. A tel: or
 * callto: link must stand alone. Any other "--" word is an error. Everything else, including no
 * arguments, opens the window.
 */
#include "startup/command_line.h"

namespace korrimo {
namespace {

bool IsLink(const QString& argument) {
  return argument.startsWith("tel:", Qt::CaseInsensitive) ||
         argument.startsWith("callto:", Qt::CaseInsensitive);
}

CommandLine Wrong(const QString& error) {
  CommandLine command;
  command.kind = CommandLine::Kind::Wrong;
  command.error = error;
  return command;
}

// --import FILE / --export FILE, then optionally --group N, nothing else.
CommandLine Transfer(CommandLine::Kind kind, const QStringList& arguments) {
  // arguments[0] always exists here, since the caller passes only a list that begins with the
  // option.
  const QString option = arguments[0];
  if (arguments.size() < 2 || arguments[1].isEmpty())
    return Wrong(QString("%1 needs a file name").arg(option));
  CommandLine command;
  command.kind = kind;
  command.file = arguments[1];
  if (arguments.size() == 2) return command;
  // The count must be exactly four, so "--group" without a number, or followed by a fifth word, is
  // refused.
  if (arguments[2] != "--group" || arguments.size() != 4)
    return Wrong(QString("after %1 FILE only --group N may follow").arg(option));
  bool number = false;
  // toInt refuses text such as "3x" or "", and number is then false.
  const int group = arguments[3].toInt(&number);
  if (!number || group < 1 || group > 100)
    return Wrong(
        QString("--group needs a group number from 1 to 100, not \"%1\"").arg(arguments[3]));
  // Stored as an index: "--group 1" gives 0 and "--group 100" gives 99.
  command.group = group - 1;
  return command;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  if (arguments.isEmpty()) return {};
  const QString& first = arguments[0];
  if (first == "--import") return Transfer(CommandLine::Kind::Import, arguments);
  if (first == "--export") return Transfer(CommandLine::Kind::Export, arguments);
  if (IsLink(first)) {
    if (arguments.size() > 1) return Wrong("a telephone link comes alone");
    CommandLine command;
    command.kind = CommandLine::Kind::Dial;
    command.link = first;
    return command;
  }
  // Single-dash words and plain words fall through to the window, for Qt's own options.
  if (first.startsWith("--")) return Wrong(QString("unknown option \"%1\"").arg(first));
  return {};
}

}  // namespace korrimo
