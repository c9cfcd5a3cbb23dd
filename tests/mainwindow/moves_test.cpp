/*
 * Tests Drop and CopyToClipboard on a data set in a temporary folder. The drop tests set
 * state.drag to the mouse button and the dragged thing, then call Drop with a target and the names
 * that the source's column shows. They compare group and notes files byte for byte. Left and
 * middle drags move and right drags copy. The target kind picks an erase, a group deletion or a
 * column swap, and Drop returns Changed without writing when the files moved on meanwhile.
 */
#include "mainwindow/moves.h"

#include "store/data_set_lock.h"
#include "store/group_files.h"
#include "store/records.h"
#include "store/slot_lock.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace korrimo {
namespace {

using Kind = DropTarget::Kind;

// A data set showing groups 3, 4 and 7, with a full contact at group 3 slot 4.
class MovesTest : public ::testing::Test {
 protected:
  // Groups 3, 4 and 7 get files before any write. The contact fills every extra entry, so a move
  // that dropped extras would show in the record bytes.
  MovesTest() {
    state.DataFolder = dir.path();
    state.folders.PrivateDataFolder = dir.path();
    state.settings.DataLocation = 0;
    state.ColumnGroups = {3, 4, 7};
    for (int g : {3, 4, 7}) EXPECT_TRUE(ReadGroup(dir.path(), g));
    contact.MainEntry = {0x00123456, "Ann Smith", "555 1234", "ann@example.org"};
    for (int i = 0; i < kExtraCount; ++i) {
      contact.ExtraColours[i] = 0x000000FF;
      contact.ExtraNames[i] = QStringLiteral("Extra %1").arg(i);
      contact.ExtraNumbers[i] = QString::number(1000 + i);
      contact.ExtraEmails[i] = QStringLiteral("x%1@example.org").arg(i);
    }
    EXPECT_TRUE(WriteContact(dir.path(), 3, 4, contact));
    dir.write("Group3.4", kNotes);
  }

  DropResult DragTo(DragSource source, Qt::MouseButton button, DropTarget target) {
    state.drag = {button, 0, 0, source};
    const std::optional<Column> from = source.ColumnOf();
    // The shown names are read from the files at drop time, so they match the disk; a source with
    // no column gets an empty ShownColumn.
    return Drop(state, target, from ? Shown(*from) : ShownColumn{});
  }
  // A window showing the files as they are.
  ShownColumn Shown(Column column) {
    ShownColumn names;
    const auto records = *ReadGroup(dir.path(), column.Of(state.ColumnGroups));
    for (int s = 0; s < kSlotCount; ++s) names[s] = records[s].MainEntry.Name;
    return names;
  }
  QByteArray Record(int group, int slot) const {
    // Records lie back to back, so slot 4 starts at 4 * ContactRecord::kBytes.
    return dir.read(QStringLiteral("Group%1.dat").arg(group))
        .mid(slot * ContactRecord::kBytes, ContactRecord::kBytes);
  }
  QByteArray Blank() const { return Encode(BlankContactRecord()); }

  // The contact at group 3 slot 4, which column 1 shows.
  static inline const DragSource kAnn = DragSource::Contact(Column(1), 4);
  static inline const QByteArray kNotes = "first line\r\nsecond \xA0 line\r\n\xFF";
  test::TempFolder dir;
  test::FakePlatform platform;
  State state{platform};
  ContactRecord contact;
};

TEST_F(MovesTest, ALeftOrMiddleDragMovesRecordExtrasAndNotes) {
  struct Case {
    Qt::MouseButton button;
    Column column;
    int slot, group;
  };
  for (const Case& c : {Case{Qt::LeftButton, Column(3), 10, 7},
                        Case{Qt::MiddleButton, Column(1), 11, 3}}) {  // across, within a column
    SCOPED_TRACE(c.button);
    // Each case writes the contact and its notes again, because the previous case moved them away.
    EXPECT_TRUE(WriteContact(dir.path(), 3, 4, contact));
    dir.write("Group3.4", kNotes);
    ASSERT_EQ(DragTo(kAnn, c.button, {Kind::Slot, c.column, c.slot, true}), DropResult::Moved);
    // A move carries the record bytes and the notes over unchanged, blanks the source record and
    // removes its notes file.
    EXPECT_EQ(Record(c.group, c.slot), Encode(contact));
    EXPECT_EQ(dir.read(QStringLiteral("Group%1.%2").arg(c.group).arg(c.slot)), kNotes);
    EXPECT_EQ(Record(3, 4), Blank());
    EXPECT_FALSE(dir.exists("Group3.4"));
  }
}

TEST_F(MovesTest, ARightDragCopiesWithAnIndependentNotesFile) {
  ASSERT_EQ(DragTo(kAnn, Qt::RightButton, {Kind::Slot, Column(1), 20, true}), DropResult::Copied);
  EXPECT_EQ(Record(3, 4), Encode(contact));
  EXPECT_EQ(Record(3, 20), Encode(contact));
  dir.write("Group3.20", "changed");
  // Changing the copy's notes leaves the original's as they were, so the two are separate files.
  EXPECT_EQ(dir.read("Group3.4"), kNotes);
}

TEST_F(MovesTest, AStrayNotesFileAtTheEmptyTargetIsReplaced) {
  dir.write("Group4.2", "stray");
  DragTo(kAnn, Qt::LeftButton, {Kind::Slot, Column(2), 2, true});
  EXPECT_EQ(dir.read("Group4.2"), kNotes);
}

TEST_F(MovesTest, SenselessDropsChangeNothing) {
  const QByteArray before = dir.read("Group3.dat");
  struct Case {
    DragSource source;
    DropTarget target;
  };
  const DragSource header2 = DragSource::Header(Column(2));
  // Group 4 slot 5 is empty in its file, so the first case is refused on the false last field of
  // its target alone.
  for (const Case& c : {Case{kAnn, {Kind::Slot, Column(2), 5, false}},  // onto a filled slot
                        Case{kAnn, {Kind::Slot, Column(1), 4, false}},  // onto itself
                        Case{kAnn, {Kind::Header, Column(2)}}, Case{kAnn, {Kind::None}},
                        Case{header2, {Kind::Slot, Column(1), 9, true}},
                        Case{header2, {Kind::Header, Column(2)}},  // onto itself
                        Case{DragSource{}, {Kind::Trash}}}) {
    EXPECT_EQ(DragTo(c.source, Qt::LeftButton, c.target), DropResult::Nothing);
  }
  // After all seven drops, the group file, the notes and the column groups are unchanged.
  EXPECT_EQ(dir.read("Group3.dat"), before);
  EXPECT_EQ(dir.read("Group3.4"), kNotes);
  EXPECT_EQ(state.ColumnGroups, (std::array<int, 3>{3, 4, 7}));
}

TEST_F(MovesTest, TheTrashErasesAContact) {
  ASSERT_EQ(DragTo(kAnn, Qt::LeftButton, {Kind::Trash}), DropResult::Erased);
  EXPECT_EQ(Record(3, 4), Blank());
  EXPECT_FALSE(dir.exists("Group3.4"));
}

TEST_F(MovesTest, TheTrashDeletesAHeadersWholeGroupAndNoOther) {
  state.ColumnGroups = {1, 4, 7};
  EXPECT_TRUE(ReadGroup(dir.path(), 1));
  EXPECT_TRUE(WriteGroupStyle(dir.path(), 1, {"Family", 1, 0, 0x000000FF}));
  dir.write("Group1.0", "a");
  dir.write("Group1.29", "b");
  // Group10.dat and Group1x.5 start like group 1's files but are not among them, and must survive.
  dir.write("Group10.dat", "keep");
  dir.write("Group1x.5", "keep");
  ASSERT_EQ(DragTo(DragSource::Header(Column(1)), Qt::LeftButton, {Kind::Trash}),
            DropResult::GroupDeleted);
  for (const char* gone : {"Group1.dat", "Group1.0", "Group1.29"}) EXPECT_FALSE(dir.exists(gone));
  EXPECT_EQ(dir.read("Group10.dat"), "keep");
  EXPECT_EQ(dir.read("Group1x.5"), "keep");
  const auto style = *ReadGroupStyles(dir.path(), std::array{1});
  EXPECT_EQ(Encode(style[0]), Encode(BlankGroupStyleRecord()));
}

TEST_F(MovesTest, AHeaderOnAnotherHeaderSwapsTheirGroups) {
  ASSERT_EQ(DragTo(DragSource::Header(Column(1)), Qt::LeftButton, {Kind::Header, Column(3)}),
            DropResult::ColumnsSwapped);
  // Column 1's group 3 and column 3's group 7 trade places, and column 2 keeps group 4.
  EXPECT_EQ(state.ColumnGroups, (std::array<int, 3>{7, 4, 3}));
}

TEST_F(MovesTest, CopyTakesTheStoredColourOfTheHoveredContact) {
  state.HoverTarget = ListSlot::InColumn(Column(1), 4);
  CopyToClipboard(state);
  // The colour comes from the file, as the fixture wrote it, for the contact that column 1 shows
  // at slot 4.
  EXPECT_EQ(state.EntryClipboard.Colour, 0x00123456);
  EXPECT_EQ(state.EntryClipboard.Name, "Ann Smith");
  EXPECT_EQ(state.EntryClipboard.Email, "ann@example.org");
}

TEST_F(MovesTest, AFailedTargetWriteLeavesTheSourceIntact) {
  {
    // While the limit holds, the write to group 7 fails and Drop ends the program, seen here as
    // ProgramEnded. The source record, its notes and the target stay as they were.
    const test::FileSizeLimit fullDisk(1000);
    EXPECT_THROW(DragTo(kAnn, Qt::LeftButton, {Kind::Slot, Column(3), 10, true}),
                 test::ProgramEnded);
  }
  EXPECT_EQ(Record(3, 4), Encode(contact));
  EXPECT_EQ(dir.read("Group3.4"), kNotes);
  EXPECT_EQ(Record(7, 10), Blank());
}

// Another writer (an import, another copy) changed what the window showed,
// or has a slot open in its contact editor: the drop writes nothing.
TEST_F(MovesTest, ADropOnWhatAnotherWriterChangedOrHoldsIsRefused) {
  std::optional<SlotLock> editor;
  ContactRecord other;
  other.MainEntry.Name = "Other";
  // The returned functions copy group and slot because they outlive put and edit. other, editor
  // and the folder are referenced and live through the test.
  auto put = [&](int group, int slot) {
    return [&, group, slot] { EXPECT_TRUE(WriteContact(dir.path(), group, slot, other)); };
  };
  auto edit = [&](int group, int slot) {
    // The SlotLock held here is what this test takes as a slot open in an editor; it lasts until
    // editor.reset().
    return [&, group, slot] { editor.emplace(GroupFilePath(dir.path(), group), slot); };
  };
  const DropTarget slot{Kind::Slot, Column(3), 10, true};  // group 7
  const DropTarget trash{Kind::Trash};
  const DragSource header1 = DragSource::Header(Column(1));
  struct Case {
    const char* why;
    DragSource source;  // the contact at group 3 slot 4, or group 3's header
    DropTarget target;
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"the target filled", kAnn, slot, put(7, 10)},
      {"the source replaced", kAnn, slot, put(3, 4)},
      {"the source in an editor", kAnn, slot, edit(3, 4)},
      {"the target in an editor", kAnn, slot, edit(7, 10)},
      {"a trashed contact in an editor", kAnn, trash, edit(3, 4)},
      {"a contact added to a trashed group", header1, trash, put(3, 29)},
      {"a slot of a trashed group in an editor", header1, trash, edit(3, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from fresh files for groups 3 and 7, holding only the contact at slot 4, so
    // no earlier case's change carries over.
    for (int g : {3, 7}) QFile::remove(GroupFilePath(dir.path(), g));
    for (int g : {3, 7}) EXPECT_TRUE(ReadGroup(dir.path(), g));
    EXPECT_TRUE(WriteContact(dir.path(), 3, 4, contact));
    state.drag = {Qt::LeftButton, 0, 0, c.source};
    // The shown names are taken before the meanwhile step, as the window would have shown them.
    // Drop must then return Changed and write nothing.
    const ShownColumn shown = Shown(Column(1));
    c.meanwhile();
    const QByteArray before = dir.read("Group3.dat") + dir.read("Group7.dat");
    EXPECT_EQ(Drop(state, c.target, shown), DropResult::Changed);
    // Releasing the lock before the next case keeps it from refusing that case's drop.
    editor.reset();
    EXPECT_EQ(dir.read("Group3.dat") + dir.read("Group7.dat"), before);
    EXPECT_EQ(dir.read("Group3.4"), kNotes);
  }
}

TEST_F(MovesTest, ADropWhileAnotherCopyKeepsTheDataSetIsRefusedAsBusy) {
  // The data set lock is held here for the whole test, so each drop returns Busy. Each refusal
  // adds one message, two in all.
  const std::optional<DataSetLock> other = *DataSetLock::TryTake(dir.path());
  EXPECT_EQ(DragTo(kAnn, Qt::LeftButton, {Kind::Slot, Column(3), 10, true}), DropResult::Busy);
  EXPECT_EQ(DragTo(kAnn, Qt::LeftButton, {Kind::Trash}), DropResult::Busy);
  EXPECT_EQ(Record(3, 4), Encode(contact));
  EXPECT_EQ(Record(7, 10), Blank());
  EXPECT_EQ(platform.messages.size(), 2u);
}

}  // namespace
}  // namespace korrimo
