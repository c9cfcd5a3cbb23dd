#pragma once

#include <QString>

#include <optional>

namespace korrimo {

// korrimo-commands, beside this program, runs what needs no window: the
// import, the export and the numbers of telephone links, with libraries the
// resident program never loads.
inline constexpr char kCommandsProgram[] = "korrimo-commands";

// Becomes korrimo-commands with the same arguments (no shell). Returns only
// when it cannot be started, having said why; the exit status then.
int BecomeCommands(char** argv);

// What korrimo-commands makes of a telephone link.
struct LinkOutcome {
  std::optional<QString> number;  // the number to dial
  int exitCode = 0;               // when there is none; the reason is on the standard error
};
LinkOutcome NumberOfLinkByCommands(const QString& link);

}  // namespace korrimo
