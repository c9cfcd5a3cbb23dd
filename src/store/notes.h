#pragma once

#include "platform/system.h"

#include <QString>

#include <optional>

namespace korrimo {

// Notes files hold the text in the code page with CR LF line breaks; in
// memory the text uses "\n".

// The first `maxBytes` bytes of the notes as text, or nothing when the file
// does not exist: a preview costs the same whatever the file's size.
std::optional<QString> ReadNotesStart(System& platform, const QString& path, qint64 maxBytes);
// The file's bytes, unconverted; a missing file is created empty. Nothing
// (and nothing read) when the file holds more than `maxBytes`.
std::optional<QByteArray> ReadNotesBytes(System& platform, const QString& path, qint64 maxBytes);
// The text of a notes file's bytes, and the bytes that store a text.
QString NotesText(const QByteArray& bytes);
QByteArray NotesBytes(const QString& text);
// Replaces the file's content whole with exactly `bytes`: a new file renamed
// over the old, so a failure at any point leaves the old notes in place and
// ends the program with the system's error.
void WriteNotesBytes(System& platform, const QString& path, const QByteArray& bytes);

}  // namespace korrimo
