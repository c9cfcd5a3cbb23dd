#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace korrimo {

// brelm.dat in the user's private data folder, where Korrimo leaves the
// address to open: $XDG_DATA_HOME (or ~/.local/share) + "/Varnel Software/
// Korrimo_Data/brelm.dat". Without any home the file cannot be found.
QString HandOffPath();

// The target in the hand-off file, decoded from Windows-1252; nothing when
// the file cannot be read or holds no usable target (empty, a NUL, or a
// leading "-" that the handler would take for an option).
std::optional<QString> ReadTarget(const QString& path);

// The handler's argument vector: "xdg-open" and the target as one argument.
QList<QByteArray> HandlerArguments(const QString& target);

// Replaces this process by the handler, found on PATH and started without a
// shell; returns an exit code only when it cannot be started.
int RunHandler(QList<QByteArray> arguments);

}  // namespace korrimo
