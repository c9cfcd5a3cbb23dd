#pragma once

#include "platform/platform.h"

#include <QString>

#include <optional>

namespace korrimo {

// Notes files hold the text in the code page with CR LF line breaks; in
// memory the text uses "\n".

// The notes, or nothing when the file does not exist.
std::optional<QString> ReadNotesIfExists(Platform& platform, const QString& path);
// The notes; a missing file is created empty.
QString ReadNotes(Platform& platform, const QString& path);
// Replaces the file's content whole: a failure at any point leaves the old
// text in place and ends the program with the system's error.
void WriteNotes(Platform& platform, const QString& path, const QString& text);
// Copies the file byte for byte, the same way; nothing when `from` is absent.
void CopyNotes(Platform& platform, const QString& from, const QString& to);

}  // namespace korrimo
