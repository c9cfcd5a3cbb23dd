#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace korrimo {

// brelm.dat in the user's private data folder, where Korrimo leaves the
// address to open; found by the same rule as the program's (with the same
// stand-in folder when the user has no home).
QString HandOffPath(const QString& userDataFolder, const QString& userName);

// The target in the hand-off file; nothing when it is not a plain file (a
// link, a FIFO), is larger than any address, or cannot be read.
std::optional<QString> ReadTarget(const QString& path);

// The target in the bytes of a hand-off file, decoded from Windows-1252;
// nothing when they hold no usable target (empty, a NUL, or a leading "-"
// that the handler would take for an option).
std::optional<QString> TargetFromBytes(const QByteArray& bytes);

// The handler's argument vector: "xdg-open" and the target as one argument.
QList<QByteArray> HandlerArguments(const QString& target);

// Replaces this process by the handler, found on PATH and started without a
// shell; returns an exit code only when it cannot be started.
int RunHandler(QList<QByteArray> arguments);

}  // namespace korrimo
