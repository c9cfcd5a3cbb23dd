// Carries out one operation that writes several files of a data folder, with
// the program's own code, so that the crash tests can kill it (or fill its
// disk) at every step through crash_shim. The exit status is 0 when the
// operation is done, 1 when the program ended on a store error, 3 for an
// import that ran out of room, and 4 when the operation refused.
//
//   crash_driver <folder> <column groups: g1 g2 g3> <operation> [arguments]
//
//   move|copy <column> <slot> <column> <slot>   a left or right drag to a slot
//   trash <column> <slot>                       a contact dropped on the trash
//   delete-group <column>                       a header dropped on the trash
//   swap <column> <column>                      a header dropped on another
//   move-group <from> <to>                      the picker's group move
//   change-numbers <old> <new>                  the global number change
//   import <file> [group]                       korrimo --import [--group]
//   save <group> <slot> <name> <notes>          the contact editor's save
//   recover                                     what every start does first
#include "commands/contacts_command.h"
#include "groups/global_change.h"
#include "groups/picker_rules.h"
#include "mainwindow/columns.h"
#include "mainwindow/moves.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/recovery.h"
#include "support/fake_platform.h"

#include <QCoreApplication>
#include <QStringList>

#include <unistd.h>
#include <cstdio>
#include <functional>
#include <map>

namespace korrimo {
namespace {

// The program's own ending: the message on the standard error, then out,
// with no unwinding that a real end would not do either.
class DriverPlatform : public test::FakePlatform {
 public:
  void ShowMessage(const QString& title, const QString& text, MessageIcon) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
  }
  [[noreturn]] void EndProgram() override { Leave(); }
  [[noreturn]] void EndProgramOnError() override { Leave(); }

 private:
  [[noreturn]] static void Leave() {
    std::fflush(nullptr);
    ::_exit(1);
  }
};

ShownColumn Shown(State& state, Column column) {
  const auto records =
      OrEnd(state.platform, ReadGroup(state.DataFolder, column.Of(state.ColumnGroups)));
  ShownColumn shown;
  for (int s = 0; s < kSlotCount; ++s) shown[s] = records[s].MainEntry.Name;
  return shown;
}

// A drag of `source`; 0 when the drop did what was asked.
int Drag(State& state, Qt::MouseButton button, DragSource source, const DropTarget& target) {
  state.drag = {button, 0, 0, source};
  const DropResult result = Drop(state, target, Shown(state, source.column));
  return result == DropResult::Nothing || result == DropResult::Busy ||
                 result == DropResult::Changed
             ? 4
             : 0;
}

using Arguments = QStringList;
// The operation's exit status.
using Operation = std::function<int(State&, const Arguments&)>;

int N(const Arguments& a, int i) { return a.value(i).toInt(); }
// Argument i as a column, counted 1..3.
Column C(const Arguments& a, int i) { return Column(N(a, i)); }

std::map<QString, Operation> Operations() {
  return {
      {"move",
       [](State& s, const Arguments& a) {
         return Drag(s, Qt::LeftButton, DragSource::Contact(C(a, 0), N(a, 1)),
                     {DropTarget::Kind::Slot, C(a, 2), N(a, 3), true});
       }},
      {"copy",
       [](State& s, const Arguments& a) {
         return Drag(s, Qt::RightButton, DragSource::Contact(C(a, 0), N(a, 1)),
                     {DropTarget::Kind::Slot, C(a, 2), N(a, 3), true});
       }},
      {"trash",
       [](State& s, const Arguments& a) {
         return Drag(s, Qt::LeftButton, DragSource::Contact(C(a, 0), N(a, 1)),
                     {DropTarget::Kind::Trash});
       }},
      {"delete-group",
       [](State& s, const Arguments& a) {
         return Drag(s, Qt::LeftButton, DragSource::Header(C(a, 0)), {DropTarget::Kind::Trash});
       }},
      {"swap",
       [](State& s, const Arguments& a) {
         const int done = Drag(s, Qt::LeftButton, DragSource::Header(C(a, 0)),
                               {DropTarget::Kind::Header, C(a, 1)});
         ReadColumns(s);
         return done;
       }},
      {"move-group",
       [](State& s, const Arguments& a) { return MovePickedGroup(s, N(a, 0), N(a, 1)) ? 0 : 4; }},
      {"change-numbers",
       [](State& s, const Arguments& a) {
         return ChangeNumbers(s.platform, s.DataFolder, a[0], a[1]) ? 0 : 4;
       }},
      {"import",
       [](State& s, const Arguments& a) {
         CommandLine command;
         command.kind = CommandLine::Kind::Import;
         command.file = a[0];
         if (a.size() > 1) command.group = N(a, 1);
         return RunImport(s.platform, s.DataFolder, command, {stdin, stdout, stderr});
       }},
      {"save",
       [](State& s, const Arguments& a) {
         ContactRecord record;
         record.MainEntry.Name = a[2];
         OrEnd(s.platform, SaveContact(s.DataFolder, N(a, 0), N(a, 1), record, NotesBytes(a[3])));
         return 0;
       }},
      {"recover",
       [](State& s, const Arguments&) {
         OrEnd(s.platform, RecoverDataFolder(s.DataFolder));
         return 0;
       }},
  };
}

}  // namespace
}  // namespace korrimo

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  const auto operations = korrimo::Operations();
  if (args.size() < 5 || !operations.contains(args[4])) {
    std::fputs("usage: crash_driver <folder> <g1> <g2> <g3> <operation> [arguments]\n", stderr);
    return 2;
  }
  korrimo::DriverPlatform platform;
  korrimo::State state(platform);
  state.DataFolder = args[0];
  state.folders.PrivateDataFolder = args[0];
  state.settings.DataLocation = 0;
  for (int c = 0; c < 3; ++c) state.ColumnGroups[c] = args[1 + c].toInt();
  return operations.at(args[4])(state, args.mid(5));
}
