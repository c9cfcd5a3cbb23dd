#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korrimo {

// What the program was asked to do by its arguments.
struct CommandLine {
  enum class Kind { Window, Import, Export, Dial, Wrong };
  Kind kind = Kind::Window;
  QString file;              // --import, --export
  std::optional<int> group;  // --group N (N = 1..100), as a group index 0..99
  QString link;              // a "tel:" or "callto:" link
  QString error;             // for Wrong
};

inline constexpr char kUsage[] =
    "Usage: korrimo                               start (or bring forward) the program\n"
    "       korrimo --import FILE [--group N]     add the contacts of a vCard or CSV file\n"
    "       korrimo --export FILE.vcf|FILE.csv [--group N]\n"
    "                                             write the contacts (of group N) to a file\n"
    "       korrimo tel:NUMBER | callto:NUMBER    dial the number\n"
    "Groups are numbered 1 to 100, as the group picker shows them.\n";

// `arguments` without the program's own name. Arguments the window does not
// know (Qt's own options) start the window as before.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace korrimo
