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

  DropResult DragTo(std::int16_t source, int sourceSlot, std::int16_t button, DropTarget target) {
    state.drag = {button, 0, 0, source, std::int16_t(sourceSlot), 0, 0};
    return Drop(state, target, Shown(source > 10 ? source - 10 : source));
  }
  // A window showing the files as they are.
  ShownColumn Shown(int column) {
    ShownColumn names;
    if (column < 1 || column > 3) return names;
    const auto records = *ReadGroup(dir.path(), state.ColumnGroups[column - 1]);
    for (int s = 0; s < kSlotCount; ++s) names[s] = records[s].MainEntry.Name;
    return names;
  }
  QByteArray Record(int group, int slot) const {
    return dir.read(QStringLiteral("Group%1.dat").arg(group))
        .mid(slot * ContactRecord::kBytes, ContactRecord::kBytes);
  }
  QByteArray Blank() const { return Encode(BlankContactRecord()); }

  static inline const QByteArray kNotes = "first line\r\nsecond \xA0 line\r\n\xFF";
  test::TempFolder dir;
  test::FakePlatform platform;
  State state{platform};
  ContactRecord contact;
};

TEST_F(MovesTest, ALeftOrMiddleDragMovesRecordExtrasAndNotes) {
  struct Case {
    std::int16_t button;
    int column, slot, group;
  };
  for (const Case& c : {Case{1, 3, 10, 7}, Case{4, 1, 11, 3}}) {  // across, within a column
    SCOPED_TRACE(c.button);
    EXPECT_TRUE(WriteContact(dir.path(), 3, 4, contact));
    dir.write("Group3.4", kNotes);
    ASSERT_EQ(DragTo(1, 4, c.button, {Kind::Slot, c.column, c.slot, true}), DropResult::Moved);
    EXPECT_EQ(Record(c.group, c.slot), Encode(contact));
    EXPECT_EQ(dir.read(QStringLiteral("Group%1.%2").arg(c.group).arg(c.slot)), kNotes);
    EXPECT_EQ(Record(3, 4), Blank());
    EXPECT_FALSE(dir.exists("Group3.4"));
  }
}

TEST_F(MovesTest, ARightDragCopiesWithAnIndependentNotesFile) {
  ASSERT_EQ(DragTo(1, 4, 2, {Kind::Slot, 1, 20, true}), DropResult::Copied);
  EXPECT_EQ(Record(3, 4), Encode(contact));
  EXPECT_EQ(Record(3, 20), Encode(contact));
  dir.write("Group3.20", "changed");
  EXPECT_EQ(dir.read("Group3.4"), kNotes);
}

TEST_F(MovesTest, AStrayNotesFileAtTheEmptyTargetIsReplaced) {
  dir.write("Group4.2", "stray");
  DragTo(1, 4, 1, {Kind::Slot, 2, 2, true});
  EXPECT_EQ(dir.read("Group4.2"), kNotes);
}

TEST_F(MovesTest, SenselessDropsChangeNothing) {
  const QByteArray before = dir.read("Group3.dat");
  struct Case {
    std::int16_t source;
    DropTarget target;
  };
  for (const Case& c : {Case{1, {Kind::Slot, 2, 5, false}},  // onto a filled slot
                        Case{1, {Kind::Slot, 1, 4, false}},  // onto itself
                        Case{1, {Kind::Header, 2, 0, false}}, Case{1, {Kind::None, 0, 0, false}},
                        Case{12, {Kind::Slot, 1, 9, true}}, Case{12, {Kind::Header, 2, 0, false}},
                        Case{0, {Kind::Trash, 0, 0, false}}}) {
    EXPECT_EQ(DragTo(c.source, 4, 1, c.target), DropResult::Nothing);
  }
  EXPECT_EQ(dir.read("Group3.dat"), before);
  EXPECT_EQ(dir.read("Group3.4"), kNotes);
  EXPECT_EQ(state.ColumnGroups, (std::array<int, 3>{3, 4, 7}));
}

TEST_F(MovesTest, TheTrashErasesAContact) {
  ASSERT_EQ(DragTo(1, 4, 1, {Kind::Trash}), DropResult::Erased);
  EXPECT_EQ(Record(3, 4), Blank());
  EXPECT_FALSE(dir.exists("Group3.4"));
}

TEST_F(MovesTest, TheTrashDeletesAHeadersWholeGroupAndNoOther) {
  state.ColumnGroups = {1, 4, 7};
  EXPECT_TRUE(ReadGroup(dir.path(), 1));
  EXPECT_TRUE(WriteGroupStyle(dir.path(), 1, {"Family", 1, 0, 0x000000FF}));
  dir.write("Group1.0", "a");
  dir.write("Group1.29", "b");
  dir.write("Group10.dat", "keep");
  dir.write("Group1x.5", "keep");
  ASSERT_EQ(DragTo(11, 0, 1, {Kind::Trash}), DropResult::GroupDeleted);
  for (const char* gone : {"Group1.dat", "Group1.0", "Group1.29"}) EXPECT_FALSE(dir.exists(gone));
  EXPECT_EQ(dir.read("Group10.dat"), "keep");
  EXPECT_EQ(dir.read("Group1x.5"), "keep");
  const auto style = *ReadGroupStyles(dir.path(), std::array{1});
  EXPECT_EQ(Encode(style[0]), Encode(BlankGroupStyleRecord()));
}

TEST_F(MovesTest, AHeaderOnAnotherHeaderSwapsTheirGroups) {
  ASSERT_EQ(DragTo(11, 0, 1, {Kind::Header, 3}), DropResult::ColumnsSwapped);
  EXPECT_EQ(state.ColumnGroups, (std::array<int, 3>{7, 4, 3}));
}

TEST_F(MovesTest, CopyTakesTheStoredColourOfTheHoveredContact) {
  state.HoverTarget = {1, 4};
  CopyToClipboard(state);
  EXPECT_EQ(state.EntryClipboard.Colour, 0x00123456);
  EXPECT_EQ(state.EntryClipboard.Name, "Ann Smith");
  EXPECT_EQ(state.EntryClipboard.Email, "ann@example.org");
}

TEST_F(MovesTest, AFailedTargetWriteLeavesTheSourceIntact) {
  {
    const test::FileSizeLimit fullDisk(1000);
    EXPECT_THROW(DragTo(1, 4, 1, {Kind::Slot, 3, 10, true}), test::ProgramEnded);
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
  auto put = [&](int group, int slot) {
    return [&, group, slot] { EXPECT_TRUE(WriteContact(dir.path(), group, slot, other)); };
  };
  auto edit = [&](int group, int slot) {
    return [&, group, slot] { editor.emplace(GroupFilePath(dir.path(), group), slot); };
  };
  const DropTarget slot{Kind::Slot, 3, 10, true};  // group 7
  const DropTarget trash{Kind::Trash};
  struct Case {
    const char* why;
    std::int16_t source;  // 1: the contact at group 3 slot 4; 11: group 3's header
    DropTarget target;
    std::function<void()> meanwhile;
  };
  const Case cases[] = {
      {"the target filled", 1, slot, put(7, 10)},
      {"the source replaced", 1, slot, put(3, 4)},
      {"the source in an editor", 1, slot, edit(3, 4)},
      {"the target in an editor", 1, slot, edit(7, 10)},
      {"a trashed contact in an editor", 1, trash, edit(3, 4)},
      {"a contact added to a trashed group", 11, trash, put(3, 29)},
      {"a slot of a trashed group in an editor", 11, trash, edit(3, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (int g : {3, 7}) QFile::remove(GroupFilePath(dir.path(), g));
    for (int g : {3, 7}) EXPECT_TRUE(ReadGroup(dir.path(), g));
    EXPECT_TRUE(WriteContact(dir.path(), 3, 4, contact));
    state.drag = {1, 0, 0, c.source, 4, 0, 0};
    const ShownColumn shown = Shown(1);
    c.meanwhile();
    const QByteArray before = dir.read("Group3.dat") + dir.read("Group7.dat");
    EXPECT_EQ(Drop(state, c.target, shown), DropResult::Changed);
    editor.reset();
    EXPECT_EQ(dir.read("Group3.dat") + dir.read("Group7.dat"), before);
    EXPECT_EQ(dir.read("Group3.4"), kNotes);
  }
}

TEST_F(MovesTest, ADropWhileAnotherCopyKeepsTheDataSetIsRefusedAsBusy) {
  const std::optional<DataSetLock> other = *DataSetLock::TryTake(dir.path());
  EXPECT_EQ(DragTo(1, 4, 1, {Kind::Slot, 3, 10, true}), DropResult::Busy);
  EXPECT_EQ(DragTo(1, 4, 1, {Kind::Trash}), DropResult::Busy);
  EXPECT_EQ(Record(3, 4), Encode(contact));
  EXPECT_EQ(Record(7, 10), Blank());
  EXPECT_EQ(platform.messages.size(), 2u);
}

}  // namespace
}  // namespace korrimo
