#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace korrimo {

// The journal of a change of several data files: before each step of the
// change, one line that says how to undo the step is appended to it. A
// change cut short is undone from its journal, last step first.

enum class StepKind {
  Created,  // `name` did not exist: undone by removing it
  Renamed,  // `name` became `newName`: undone by renaming it back
  Wrote,    // bytes were written at `offset` of `name`: undone by writing
            // `oldBytes` there again and cutting the file to `oldSize`
};

struct JournalStep {
  StepKind kind = StepKind::Created;
  QString name;
  QString newName;
  qint64 offset = 0;
  qint64 oldSize = 0;
  QByteArray oldBytes;  // the bytes that lay within the old size
  qint64 at = 0;        // where the step's line starts in the journal
};

JournalStep CreatedStep(const QString& name);
JournalStep RenamedStep(const QString& name, const QString& newName);
JournalStep WroteStep(const QString& name, qint64 offset, qint64 oldSize, QByteArray oldBytes);

// The line that records `step`, with its line break.
QByteArray JournalLine(const JournalStep& step);

// The steps recorded in a journal's bytes, in order. A last line without its
// line break (cut short by a kill), a line that makes no sense and all after
// it, and a step that names anything but a group's file, Groupnames.dat or a
// put-aside file of the program are left out.
std::vector<JournalStep> ParseJournal(const QByteArray& bytes);

// Undoes the steps of the journal open as `fd`, whose files lie in `folder`,
// last first. Each step is cut from the journal once undone, so an undo that
// is itself cut short goes on where it stopped. 0 or the system's error (the
// steps not undone stay in the journal).
int UndoJournal(const QString& folder, int fd);

}  // namespace korrimo
