#pragma once

#include <QByteArray>
#include <QString>

namespace korrimo {

// Big enough for any address book; a bigger file is surely something else.
inline constexpr qint64 kLargestContactsFile = qint64(256) << 20;

// The bytes of a contacts file, or why there are none ("no such file", "is a
// folder", "is not a regular file", the system's error, or too big).
struct SourceBytes {
  QByteArray bytes;
  QString problem;  // empty when read
};

// Reads the file named `path` (a name decoded by DecodeName). Only a regular
// file is read: a FIFO, a device or a folder is refused at once, without
// waiting for a writer.
SourceBytes ReadContactsFile(const QString& path);

// Reads the open descriptor `fd` (a pipe, say) to its end.
SourceBytes ReadContactsStream(int fd);

}  // namespace korrimo
