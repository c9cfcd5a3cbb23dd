#pragma once

#include "platform/platform.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>

namespace korrimo {

inline constexpr char kMainTitle[] = " Korrimo";

// One open data file. Reads and writes whole records at byte offsets; the
// file is closed when the object goes away, so no file outlives its handler.
class DataFile {
 public:
  DataFile(Platform& platform, QString path, int fd);
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  qint64 Size();
  // Up to `length` bytes from `offset`; fewer at the end of the file.
  QByteArray ReadAt(qint64 offset, qint64 length);
  // Writes all of `bytes` or, on failure, puts the old bytes back and ends
  // the program with the system's error: never a half-written record.
  void WriteAt(qint64 offset, QByteArrayView bytes);
  // Cuts the file to `size` bytes; on failure ends the program with the
  // system's error.
  void Truncate(qint64 size);

 private:
  [[noreturn]] void Fail(int error);

  Platform& platform_;
  QString path_;
  int fd_;
};

// Opens a data file for reading and writing, creating it empty when absent
// (owner-only in a private folder) and making a read-only file writable. A
// link or a special file in its place is refused, never followed, and left as
// it is. A permission or lock failure shows the "cannot be opened" message and
// ends the program; any other failure ends it with the system's error text.
DataFile OpenData(Platform& platform, const QString& path);

// Replaces the file's content whole: the bytes go to a new file beside it,
// which is then renamed over it, so a failure at any point leaves the old
// content in place (and ends the program with the system's error). A link or
// a special file in its place is refused and left as it is.
void ReplaceData(Platform& platform, const QString& path, QByteArrayView bytes);

// True when something other than a folder has this name (a link counts, so
// that opening it reports it).
bool DataFileExists(const QString& path);

// Shows the system's error for `path` and ends the program.
[[noreturn]] void FailOnFile(Platform& platform, const QString& path, int error);

// The mode a new data file at `path` gets whatever the umask, from its folder:
// 0600 in a folder its owner alone may use (the private data set), 0660 in a
// setgid folder (the common data set as installed: its group, the
// administrators, share the files), and none in any other folder, where the
// umask decides.
std::optional<mode_t> NewFileMode(const QString& path);

}  // namespace korrimo
