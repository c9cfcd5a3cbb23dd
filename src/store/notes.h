#pragma once

#include "store/result.h"

#include <QString>

#include <optional>

namespace korrimo {

// Notes files hold the text in the code page with CR LF line breaks; in
// memory the text uses "\n".

// The first `maxBytes` bytes of the notes as text, or nothing when the file
// does not exist: a preview costs the same whatever the file's size.
Result<std::optional<QString>> ReadNotesStart(const QString& path, qint64 maxBytes);
// The file's bytes, unconverted; a missing file is created empty. Nothing
// (and nothing read) when the file holds more than `maxBytes`.
Result<std::optional<QByteArray>> ReadNotesBytes(const QString& path, qint64 maxBytes);
// The text of a notes file's bytes, and the bytes that store a text.
QString NotesText(const QByteArray& bytes);
QByteArray NotesBytes(const QString& text);
// Replaces the file's content whole with exactly `bytes`: a new file renamed
// over the old, so a failure at any point leaves the old notes in place and
// gives the system's error.
Result<void> WriteNotesBytes(const QString& path, const QByteArray& bytes);

}  // namespace korrimo
