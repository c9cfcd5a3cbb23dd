#pragma once

#include "platform/platform.h"

#include <QString>

namespace korrimo {

// Every folder ends with "/" so that a file name can simply be appended.
struct Folders {
  QString ProgramFolder;
  QString WindowsFolder;
  QString CommonDataFolder;
  QString PrivateDataFolder;
  QString UserName;
};

// Creates the folder named by `path` without its last character, one level
// only. Errors (it exists, the parent is missing) are ignored.
void MakeFolder(const QString& path, bool ownerOnly);

// The user's application-data folder (the one special folder the program
// asks for), or "<bad>" when the system cannot name it.
QString SpecialFolder(Platform& platform);

// Resolves all folders, creating the common data folder and the private
// data folder level by level (owner-only).
Folders ResolveFolders(Platform& platform);

}  // namespace korrimo
