#pragma once

#include "store/own_files.h"
#include "store/result.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <cerrno>
#include <optional>

namespace korrimo {

inline constexpr char kMainTitle[] = " Korrimo";

// One open data file. Reads and writes whole records at byte offsets; the
// file is closed when the object goes away, so no file outlives its handler,
// and at the first failure, which every call then gives with its path.
class DataFile {
 public:
  DataFile(QString path, int fd);
  DataFile(DataFile&& other) noexcept;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  DataFile& operator=(DataFile&&) = delete;
  ~DataFile();

  Result<qint64> Size();
  // Up to `length` bytes from `offset`; fewer at the end of the file.
  Result<QByteArray> ReadAt(qint64 offset, qint64 length);
  // Writes all of `bytes` or, on failure, puts the old bytes back and gives
  // the system's error: never a half-written record.
  Result<void> WriteAt(qint64 offset, QByteArrayView bytes);
  // Cuts the file to `size` bytes.
  Result<void> Truncate(qint64 size);

 private:
  StoreError Fail(int error);

  QString path_;
  int fd_;
};

// What to write so that record `index` of a file of `size` bytes, made of
// records the size of `blank`, holds `bytes`: a short file is first completed
// with blank records, so no gap of zeros can read back as names of NUL
// characters. One write, from `offset`.
struct RecordWrite {
  qint64 offset = 0;
  QByteArray bytes;
};
RecordWrite RecordAt(qint64 size, qint64 index, const QByteArray& blank, const QByteArray& bytes);

// Opens a data file for reading and writing, creating it empty when absent
// (owner-only in a private folder) and making a read-only file writable. A
// link or a special file in its place is refused, never followed, and left as
// it is. A failure gives the system's error.
Result<DataFile> OpenData(const QString& path);

// Whether a new file's content is forced to the disk before it replaces the
// old one. Without it a crash of the system (not of the program) may leave
// the new name with less than was written.
enum class Durability { Synced, Cached };

// Replaces the file's content whole: the bytes go to a new file beside it,
// which is then renamed over it, so a failure at any point leaves the old
// content in place and gives the system's error. A link or a special file in
// its place is refused and left as it is.
Result<void> ReplaceData(const QString& path, QByteArrayView bytes, Durability durability);
// The same, giving the bare system's error (0 when done).
int ReplaceFile(const QString& path, QByteArrayView bytes, Durability durability);

// ---- The steps beneath these, for changes of several files that must undo
// what they did before they report a failure: each gives the system's error.

// What a link or a special file where a data file should be is reported as
// (the error an open without following links gives for a link).
inline constexpr int kNotAPlainFile = ELOOP;

// Closes a descriptor however the scope is left.
struct Descriptor {
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();
  const int fd;
};

// The file OpenData opens, as a descriptor; -1 with errno set on failure.
int OpenDataFd(const QString& path);
// A new data file where nothing has the name, as OpenDataFd creates it; -1
// with errno set (EEXIST when something has the name).
int CreateDataFd(const QString& path);
// Up to `length` bytes from `offset`, fewer at the end of the file; nothing,
// with errno set, when they cannot be read.
std::optional<QByteArray> ReadAllAt(int fd, qint64 offset, qint64 length);
// Writes all of `bytes` at `offset`; false with errno set when it cannot.
bool WriteAllAt(int fd, qint64 offset, QByteArrayView bytes);
// A new temporary file beside `path` holding `bytes`, with the mode that the
// data file at `path` has or would get, still open and locked; 0, or the
// system's error with nothing left behind.
int WriteTemporary(const QString& path, QByteArrayView bytes, Durability durability, OwnFile& temp);
// Removes and closes a temporary file of `folder` that is not wanted.
void DropTemporary(const QString& folder, OwnFile& temp);

// True when something other than a folder has this name (a link counts, so
// that opening it reports it).
bool DataFileExists(const QString& path);
// True when anything at all, a folder too, has this (encoded) name.
bool NameTaken(const QByteArray& path);

// The mode a new data file at `path` gets whatever the umask, from its folder:
// 0660 in a setgid folder that its group may use (the common data set as
// installed: its group, the administrators, share the files), and 0600 in
// any other folder (the private data set, a common data set without an
// administration group). None when there is no such folder.
std::optional<mode_t> NewFileMode(const QString& path);

}  // namespace korrimo
