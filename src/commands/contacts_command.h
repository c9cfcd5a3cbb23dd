#pragma once

#include "commands/command_line.h"
#include "platform/system.h"

#include <QString>

#include <cstdio>

namespace korrimo {

// Exit codes of the commands that run without a window.
inline constexpr int kExitDone = 0;
inline constexpr int kExitWrong = 2;   // bad arguments or an unreadable file
inline constexpr int kExitNoRoom = 3;  // the import stopped: no empty slot left

// The data folder that the program shows: the common one when the settings
// choose it and this user may use it, the private one otherwise. Nothing is
// created or written.
QString ActiveDataFolder(System& platform);

// Where the commands read and write: the standard streams, or others in tests.
struct Streams {
  std::FILE* in;
  std::FILE* out;
  std::FILE* err;
};

// Adds the contacts of the vCard or CSV file `command.file` ("-": `in`) to
// the data folder's empty slots, each as soon as the file has it whole.
// Says on `out` where each went (unless quiet) and, at the end, how many
// went in and which contacts lost something; on `err` what went wrong, with
// progress when `err` is a terminal. Returns the exit code.
int RunImport(System& platform, const QString& folder, const CommandLine& command,
              const Streams& streams);

// Writes every contact (of `command.group`) to `command.file` ("-": `out`,
// the summary then on `err`) in the format it asks for or its name's ending
// chooses. Returns the exit code.
int RunExport(System& platform, const QString& folder, const CommandLine& command,
              const Streams& streams);

}  // namespace korrimo
