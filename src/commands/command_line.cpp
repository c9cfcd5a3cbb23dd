/*
 * Turns the program's arguments into a CommandLine. ParseCommandLine chooses the kind from the
 * first argument alone, hands --import and --export to Transfer, which takes the file name and
 * then each later option through TakeOption, and hands one-word commands and bare tel:/callto:
 * links to Alone, which refuses anything after them. Every failure becomes a Wrong command
 * carrying its message. AnswerAtOnce then prints help, the version or that error and returns an
 * exit code, or nullopt for kinds the caller carries out itself.
 */
#include "commands/command_line.h"

#include "platform/file_names.h"

#include <cstdio>

namespace korrimo {
namespace {

// A prefix test that ignores case, so "TEL:555 0100" counts; nothing after the colon is checked.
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

// Names are compared with case, so "VCard" gives nullopt and the format error.
std::optional<ExportFormat> FormatNamed(const QString& name) {
  if (name == "vcard") return ExportFormat::VCard3;
  if (name == "vcard4") return ExportFormat::VCard4;
  if (name == "csv") return ExportFormat::Csv;
  return std::nullopt;
}

// One option after the file name, with its value when it takes one; an
// error, or empty.
QString TakeOption(CommandLine& command, const QString& option, const QString* value) {
  // --quiet takes no value and is accepted after either --import or --export.
  if (option == "--quiet") {
    command.quiet = true;
    return {};
  }
  const bool export_ = command.kind == CommandLine::Kind::Export;
  // --format passes only for an export; after --import it gets the "no option of --import"
  // message.
  if (option != "--group" && !(export_ && option == "--format"))
    return QString("\"%1\" is no option of %2").arg(option, export_ ? "--export" : "--import");
  // A null value means the option was the last argument.
  if (!value) return QString("%1 needs a value").arg(option);
  if (option == "--format") {
    command.format = FormatNamed(*value);
    // An empty QString tells Transfer the option was accepted.
    return command.format ? QString()
                          : QString("--format is vcard, vcard4 or csv, not \"%1\"").arg(*value);
  }
  bool number = false;
  const int group = value->toInt(&number);
  // toInt fails on "7x" or an empty value; groups are counted 1 to 100 here and stored from 0, so
  // "--group 7" stores 6.
  if (!number || group < 1 || group > 100)
    return QString("--group needs a group number from 1 to 100, not \"%1\"").arg(*value);
  command.group = group - 1;
  return {};
}

// --import FILE / --export FILE, then --group N, --quiet and (for the
// export) --format F in any order.
CommandLine Transfer(CommandLine::Kind kind, const QStringList& arguments) {
  const QString option = arguments[0];
  // "-" is a valid file name; only a missing or empty one is refused.
  if (arguments.size() < 2 || arguments[1].isEmpty())
    return Wrong(QString("%1 needs a file name (\"-\" for a pipe)").arg(option));
  CommandLine command;
  command.kind = kind;
  command.file = arguments[1];
  for (qsizetype i = 2; i < arguments.size(); ++i) {
    // Every option but --quiet is taken to own the next argument, so i then steps past it; an
    // unknown option is refused before that skip.
    const bool valued = arguments[i] != "--quiet";
    const QString* value = valued && i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
    const QString error = TakeOption(command, arguments[i], value);
    if (!error.isEmpty()) return Wrong(error);
    if (valued) ++i;
  }
  return command;
}

CommandLine Alone(CommandLine::Kind kind, const QStringList& arguments, const QString& what) {
  // Any extra argument makes the whole command wrong, e.g. "--show now".
  if (arguments.size() > 1) return Wrong(QString("%1 comes alone").arg(what));
  CommandLine command;
  command.kind = kind;
  if (kind == CommandLine::Kind::Dial) command.link = arguments[0];
  return command;
}

}  // namespace

// Import, export and --tel-link run without the window.
bool RunsWithoutWindow(CommandLine::Kind kind) {
  return kind == CommandLine::Kind::Import || kind == CommandLine::Kind::Export ||
         kind == CommandLine::Kind::TelLink;
}

QString VersionText() { return QStringLiteral("korrimo " KORRIMO_VERSION "\n"); }

// Help and version exit 0 on stdout; a wrong command exits 2 with its message and the usage on
// stderr.
std::optional<int> AnswerAtOnce(const CommandLine& command) {
  switch (command.kind) {
    case CommandLine::Kind::Help:
      std::fputs(kUsage, stdout);
      return 0;
    case CommandLine::Kind::Version:
      std::fputs(VersionText().toUtf8().constData(), stdout);
      return 0;
    case CommandLine::Kind::Wrong:
      std::fputs(("korrimo: " + command.error + '\n').toLocal8Bit().constData(), stderr);
      std::fputs(kUsage, stderr);
      return 2;
    default:
      return std::nullopt;
  }
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << DecodeName(argv[i]);
  return arguments;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  // No arguments, or a first one that is neither an option nor a link, gives the default-built
  // CommandLine.
  if (arguments.isEmpty()) return {};
  const QString& first = arguments[0];
  if (first == "--import") return Transfer(CommandLine::Kind::Import, arguments);
  if (first == "--export") return Transfer(CommandLine::Kind::Export, arguments);
  if (first == "--help" || first == "-h") return Alone(CommandLine::Kind::Help, arguments, first);
  if (first == "--version") return Alone(CommandLine::Kind::Version, arguments, first);
  if (first == "--toggle") return Alone(CommandLine::Kind::Toggle, arguments, first);
  if (first == "--show") return Alone(CommandLine::Kind::Show, arguments, first);
  if (IsLink(first)) return Alone(CommandLine::Kind::Dial, arguments, "a telephone link");
  if (first == "--tel-link") {
    // Exactly one argument may follow, and it must itself be a tel: or callto: link.
    if (arguments.size() != 2 || !IsLink(arguments[1]))
      return Wrong("--tel-link needs one tel: or callto: link");
    CommandLine command;
    command.kind = CommandLine::Kind::TelLink;
    command.link = arguments[1];
    return command;
  }
  if (first.startsWith("--")) return Wrong(QString("unknown option \"%1\"").arg(first));
  return {};
}

}  // namespace korrimo
