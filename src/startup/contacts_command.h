#pragma once

#include "platform/platform.h"

#include <QString>

#include <cstdio>
#include <optional>

namespace korrimo {

// Exit codes of the commands that run without a window.
inline constexpr int kExitDone = 0;
inline constexpr int kExitWrong = 2;   // bad arguments or an unreadable file
inline constexpr int kExitNoRoom = 3;  // the import stopped: no empty slot left

// The data folder that the program shows: the common one when the settings
// choose it and this user may use it, the private one otherwise. Nothing is
// created or written.
QString ActiveDataFolder(Platform& platform);

// Adds the contacts of a vCard or CSV file to the data folder's empty slots,
// saying on `out` where each went and on `err` what went wrong, with progress
// on `err` for big files. Returns the exit code.
int RunImport(Platform& platform, const QString& folder, const QString& file,
              std::optional<int> group, std::FILE* out, std::FILE* err);

// Writes every contact (of `group`) to a .vcf or .csv file. Returns the exit code.
int RunExport(Platform& platform, const QString& folder, const QString& file,
              std::optional<int> group, std::FILE* out, std::FILE* err);

}  // namespace korrimo
