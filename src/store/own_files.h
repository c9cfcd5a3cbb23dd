#pragma once

#include <QString>

#include <sys/types.h>

#include <optional>

namespace korrimo {

// The program's own hidden files beside the data files: a new file being
// written before it replaces a data file (".korrimo-temp-<random>"), the
// journal of a change of several files (".korrimo-journal-<random>") and the
// data files that such a change has put aside until it is complete
// (".korrimo-journal-<random>.<n>"). No group's file pattern takes these
// names, and no user's file is taken for one of them: anything else in a data
// folder is never removed as the program's own.
//
// Temporary files and journals are held locked from their creation until
// their writer closes them or dies, so that a leftover of a killed process is
// told apart from the file of one still at work.

enum class OwnKind { Temporary, Journal, PutAside };

// What an own file's name says it is, or nothing for any other name.
std::optional<OwnKind> OwnKindOf(const QString& name);
// The journal a put-aside file belongs to.
QString JournalOf(const QString& putAsideName);

// A new own temporary file or journal in `folder` (ending in "/"), open for
// reading and writing, created with `mode` and locked. `fd` is -1 with errno
// set when none can be made.
struct OwnFile {
  int fd = -1;
  QString name;
};
OwnFile CreateOwnFile(const QString& folder, OwnKind kind, mode_t mode);

// Locks the open own file for this process alone: false (errno EAGAIN) while
// another process holds it.
bool LockOwnFile(int fd, bool forWriting);

}  // namespace korrimo
