#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korrimo {

// What an export writes.
enum class ExportFormat { VCard3, VCard4, Csv };

// What the program was asked to do by its arguments.
struct CommandLine {
  enum class Kind { Window, Help, Version, Import, Export, Dial, TelLink, Toggle, Show, Wrong };
  Kind kind = Kind::Window;
  QString file;                        // --import, --export; "-" for a pipe
  std::optional<int> group;            // --group N (N = 1..100), as a group index 0..99
  std::optional<ExportFormat> format;  // --format
  bool quiet = false;                  // --quiet
  QString link;                        // a "tel:" or "callto:" link
  QString error;                       // for Wrong
};

// The import, the export and a link's number run in korrimo-commands, which
// loads neither a display nor the window's libraries.
bool RunsWithoutWindow(CommandLine::Kind kind);

inline constexpr char kUsage[] =
    "Usage: korrimo                            start (or bring forward) the program\n"
    "       korrimo --import FILE [--group N] [--quiet]\n"
    "                                          add the contacts of a vCard or CSV file\n"
    "       korrimo --export FILE [--group N] [--format vcard|vcard4|csv] [--quiet]\n"
    "                                          write the contacts (of group N) to a file\n"
    "       korrimo tel:NUMBER | callto:NUMBER dial the number\n"
    "       korrimo --toggle                   show the running copy's window, or hide\n"
    "                                          it when it is in front (as the function key)\n"
    "       korrimo --show                     show the running copy's window\n"
    "       korrimo --help | -h | --version\n"
    "FILE \"-\" is the standard input or output. Groups are numbered 1 to 100, as\n"
    "the group picker shows them. An export is vCard 3.0 unless --format says\n"
    "otherwise or the file name ends in .csv. When no copy runs, --toggle and\n"
    "--show start the program with its window shown.\n";

// "korrimo <version>" and a line break.
QString VersionText();

// Help, the version and wrong arguments, answered on the standard output
// (help, version: exit 0) or error (wrong: exit 2) without any display;
// nothing for the other kinds, which are for the caller to run.
std::optional<int> AnswerAtOnce(const CommandLine& command);

// The arguments after the program's own name, each with every byte it has
// (DecodeName): a file name that is not UTF-8 still names its file.
QStringList ArgumentsOf(int argc, char** argv);

// `arguments` without the program's own name. Arguments the window does not
// know (Qt's own options) start the window as before.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace korrimo
