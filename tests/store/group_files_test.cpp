/*
 * Checks the group store on disk: group N keeps thirty fixed-size contact records in GroupN.dat,
 * the notes of slot S live in GroupN.S, and Groupnames.dat holds one style record per group. Reads
 * create missing files full of blank records, while cut files are read as far as they go and left
 * alone. Copy, erase and move carry the notes files along with the records. A move refuses any
 * target that holds anything, and it undoes the renames already made when one fails. Each test
 * works in a fresh temporary folder owned by the fixture.
 */
#include "store/group_files.h"

#include "store/notes.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::TempFolder;

// Fixture that owns the temporary folder every group-file call in these tests is pointed at.
class GroupFilesTest : public ::testing::Test {
 protected:
  // Filling ExtraNames[3] as well as MainEntry means a check on a cut record can tell which part
  // came from disk.
  ContactRecord Contact(const QString& name) {
    ContactRecord r;
    r.MainEntry = {0x00C0FFC0, name, "123", name + "@x.org"};
    r.ExtraNames[3] = name + " extra";
    return r;
  }
  // The folder path; tests append file names to it directly, so it must end in a separator.
  QString F() const { return dir.path(); }
  TempFolder dir;
};

// Numbers are plain decimals, so the names of group 1's files are prefixes of group 10's; the
// erase test below depends on that.
TEST_F(GroupFilesTest, PathsUseDecimalNumbersWithoutPadding) {
  EXPECT_EQ(GroupFilePath("/d/", 0), "/d/Group0.dat");
  EXPECT_EQ(GroupFilePath("/d/", 99), "/d/Group99.dat");
  EXPECT_EQ(NotesFilePath("/d/", 7, 29), "/d/Group7.29");
  EXPECT_EQ(GroupNamesPath("/d/"), "/d/Groupnames.dat");
}

TEST_F(GroupFilesTest, EmptyFilesAreCreatedFullOfBlankRecords) {
  // Reading styles creates Groupnames.dat with 6800 / 68 = 100 blank style records, enough for
  // group 99.
  const auto styles = *ReadGroupStyles(F(), std::array{0, 99});
  EXPECT_EQ(dir.size("Groupnames.dat"), 6800);
  EXPECT_EQ(styles, (std::vector<GroupStyleRecord>(2)));
  // Reading a missing group creates it with thirty blank records: 30 × 4784 = 143520 bytes, slot
  // 29 being the last.
  EXPECT_EQ((*ReadGroup(F(), 4))[29], BlankContactRecord());
  EXPECT_EQ(dir.size("Group4.dat"), 143520);
  EXPECT_EQ(dir.read("Group4.dat"), Encode(BlankContactRecord()).repeated(30));
}

TEST_F(GroupFilesTest, ACutFileIsReadAsFarAsItGoesAndNeverRewritten) {
  // One whole record and the first 400 bytes of a second, which cover its main entry (bytes 4 to
  // 183) but stop before ExtraNames[3] at byte 464.
  const QByteArray cut = Encode(Contact("Ann")) + Encode(Contact("Bob")).left(400);
  dir.write("Group3.dat", cut);
  const auto group = *ReadGroup(F(), 3);
  EXPECT_EQ(group[0], Contact("Ann"));
  EXPECT_EQ(group[1].MainEntry, Contact("Bob").MainEntry);
  EXPECT_EQ(group[1].ExtraNames[3], "");  // beyond the cut
  EXPECT_EQ(group[2], BlankContactRecord());
  // The cut file is not padded out by reading it.
  EXPECT_EQ(dir.read("Group3.dat"), cut);

  // 64 bytes hold the name and the two 16-bit fields but stop before the colour at offset 64,
  // which therefore reads as kWhite.
  dir.write("Groupnames.dat", Encode(GroupStyleRecord{"Fam", 1, 0, 0x00FF0000}).left(64));
  const auto styles = *ReadGroupStyles(F(), std::array{0, 50});
  EXPECT_EQ(styles[0].Name, "Fam");
  EXPECT_EQ(styles[0].Colour, kWhite);
  EXPECT_EQ(styles[1], BlankGroupStyleRecord());
  EXPECT_EQ(dir.size("Groupnames.dat"), 64);
}

TEST_F(GroupFilesTest, RecordsAreWrittenAndReadAtTheirSlot) {
  EXPECT_TRUE(ReadGroup(F(), 1));
  EXPECT_TRUE(WriteContact(F(), 1, 29, Contact("Last")));
  EXPECT_EQ(*ReadContact(F(), 1, 29), Contact("Last"));
  EXPECT_EQ(*ReadMainEntry(F(), 1, 29), Contact("Last").MainEntry);
  // Slot 29 starts at 29 × 4784 = 138736, and the record written there runs exactly to the end of
  // the file.
  EXPECT_EQ(dir.read("Group1.dat").mid(29 * 4784), Encode(Contact("Last")));
  EXPECT_EQ(dir.size("Group1.dat"), 143520);
  EXPECT_TRUE(WriteGroupStyle(F(), 42, {"Work", 1, 1, 0x000000FF}));
  EXPECT_EQ(dir.read("Groupnames.dat").mid(42 * 68, 68),
            Encode(GroupStyleRecord{"Work", 1, 1, 0x000000FF}));
}

TEST_F(GroupFilesTest, AWriteBeyondTheEndOfACutFileFillsTheGapWithBlanks) {
  // A 100-byte file holds part of slot 0 only. Writing slot 3 fills slots 1 and 2 with blank
  // records and ends the file at 4 × 4784 = 19136 bytes, not at the full thirty records.
  dir.write("Group5.dat", Encode(Contact("Ann")).left(100));
  EXPECT_TRUE(WriteContact(F(), 5, 3, Contact("Dan")));
  EXPECT_EQ(dir.size("Group5.dat"), 4 * 4784);
  const auto group = *ReadGroup(F(), 5);
  EXPECT_EQ(group[0].MainEntry.Name, "Ann");
  EXPECT_EQ(group[1], BlankContactRecord());
  EXPECT_EQ(group[2], BlankContactRecord());
  EXPECT_EQ(group[3], Contact("Dan"));
  // With no Groupnames.dat yet, a style write creates it; group 8, never written, reads back
  // blank.
  EXPECT_TRUE(WriteGroupStyle(F(), 9, {"Nine", 0, 0, kWhite}));  // no Groupnames.dat yet
  EXPECT_EQ(*ReadGroupStyles(F(), std::array{8, 9}),
            (std::vector<GroupStyleRecord>{{}, {"Nine", 0, 0, kWhite}}));
}

TEST_F(GroupFilesTest, EraseAndCopyCarryTheNotes) {
  EXPECT_TRUE(ReadGroup(F(), 0));
  EXPECT_TRUE(ReadGroup(F(), 1));
  EXPECT_TRUE(WriteContact(F(), 0, 5, Contact("Ann")));
  dir.write("Group0.5", "line\r\nnext");
  dir.write("Group1.7", "old notes of the target");
  dir.write("Group1.8", "target without a source note");

  // The copy overwrites the target's own notes with the source's byte for byte, CR LF included.
  EXPECT_TRUE(CopyContact(F(), 0, 5, 1, 7));
  EXPECT_EQ(*ReadContact(F(), 1, 7), Contact("Ann"));
  EXPECT_EQ(dir.read("Group1.7"), "line\r\nnext");

  // Slot 6 is blank and has no notes file. The target therefore becomes blank, and its notes file
  // is emptied to zero bytes rather than removed.
  EXPECT_TRUE(CopyContact(F(), 0, 6, 1, 8));  // the source has no notes file
  EXPECT_EQ(*ReadContact(F(), 1, 8), BlankContactRecord());
  EXPECT_EQ(dir.size("Group1.8"), 0);  // every filled slot keeps a notes file

  // Erasing blanks the record and deletes its notes file; a second erase of the same slot still
  // succeeds.
  EXPECT_TRUE(EraseSlot(F(), 0, 5));
  EXPECT_EQ(*ReadContact(F(), 0, 5), BlankContactRecord());
  EXPECT_FALSE(dir.exists("Group0.5"));
  EXPECT_TRUE(EraseSlot(F(), 0, 5));  // no notes file: no error
}

TEST_F(GroupFilesTest, DeletingGroupOneLeavesGroupsTenToNineteen) {
  // Files of groups 10, 11 and 19 share the "Group1" prefix with group 1's; only group 1's may go.
  QStringList all = {"Group1.dat",  "Group1.0",  "Group1.29",  "Group10.dat",
                     "Group19.dat", "Group10.1", "Group11.29", "Groupnames.dat"};
  for (const QString& name : all) dir.write(name, "x");
  EXPECT_TRUE(EraseGroup(F(), 1));
  QStringList left = QDir(F()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(left, (QStringList{"Group10.1", "Group10.dat", "Group11.29", "Group19.dat",
                               "Groupnames.dat"}));
}

// The move carries the style, the group file and each notes file to the new number, and it blanks
// the old style slot. Group20.dat also starts with "Group2" and must stay untouched.
TEST_F(GroupFilesTest, MovingAGroupRenamesItsFilesAndStyle) {
  EXPECT_TRUE(WriteGroupStyle(F(), 2, {"Friends", 1, 0, 0x0000FF00}));
  EXPECT_TRUE(ReadGroup(F(), 2));
  EXPECT_TRUE(WriteContact(F(), 2, 3, Contact("Ann")));
  dir.write("Group2.3", "notes");
  dir.write("Group20.dat", "not group 2");
  // A target whose only file is a blank group file counts as empty, so the move may replace it.
  EXPECT_TRUE(ReadGroup(F(), 57));  // the target's old, blank group file

  // The result is either an error or a flag, and true means the move was made.
  EXPECT_TRUE(*MoveGroup(F(), 2, 57));
  const auto styles = *ReadGroupStyles(F(), std::array{2, 57});
  EXPECT_EQ(styles[0], BlankGroupStyleRecord());
  EXPECT_EQ(styles[1], (GroupStyleRecord{"Friends", 1, 0, 0x0000FF00}));
  EXPECT_EQ(*ReadContact(F(), 57, 3), Contact("Ann"));
  EXPECT_EQ(dir.read("Group57.3"), "notes");
  EXPECT_FALSE(dir.exists("Group2.dat"));
  EXPECT_FALSE(dir.exists("Group2.3"));
  EXPECT_EQ(dir.read("Group20.dat"), "not group 2");
}

// Each case plants something under the target number. GroupHoldsNothing must then say no, and the
// move must leave every file and the style records as they were.
TEST_F(GroupFilesTest, AMoveOntoAGroupThatHoldsAnythingChangesNothing) {
  struct Case {
    const char* what;
    int to;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a contact without a group name", 57,
       [&] {
         EXPECT_TRUE(ReadGroup(F(), 57));
         EXPECT_TRUE(WriteContact(F(), 57, 29, Contact("Zoe")));
       }},
      {"a notes file beside a blank group file", 57,
       [&] {
         EXPECT_TRUE(ReadGroup(F(), 57));
         dir.write("Group57.4", "notes of an emptied slot");
       }},
      {"a stray file of the group", 57, [&] { dir.write("Group57.bak", "kept"); }},
      {"the group itself", 2, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the folder so that each case starts from the same source: group 2 with one contact
    // and its notes.
    for (const QString& name : QDir(F()).entryList(QDir::Files)) QFile::remove(F() + name);
    EXPECT_TRUE(WriteGroupStyle(F(), 2, {"Friends", 1, 0, 0x0000FF00}));
    EXPECT_TRUE(ReadGroup(F(), 2));
    EXPECT_TRUE(WriteContact(F(), 2, 3, Contact("Ann")));
    dir.write("Group2.3", "notes");
    c.plant();
    const QStringList before = QDir(F()).entryList(QDir::Files, QDir::Name);
    const QByteArray names = dir.read("Groupnames.dat");

    // This is false for the source's own number too, so moving a group onto itself is refused.
    EXPECT_FALSE(*GroupHoldsNothing(F(), c.to));
    EXPECT_FALSE(*MoveGroup(F(), 2, c.to));
    EXPECT_EQ(QDir(F()).entryList(QDir::Files, QDir::Name), before);
    EXPECT_EQ(dir.read("Groupnames.dat"), names);
    EXPECT_EQ(dir.read("Group2.3"), "notes");
  }
}

TEST_F(GroupFilesTest, AGroupWithoutFilesOrWithBlankRecordsOnlyHoldsNothing) {
  EXPECT_TRUE(*GroupHoldsNothing(F(), 40));
  // 5000 bytes is one whole blank record and part of a second; a cut file of blanks still holds
  // nothing.
  dir.write("Group40.dat", Encode(BlankContactRecord()).repeated(30).left(5000));
  EXPECT_TRUE(*GroupHoldsNothing(F(), 40));
  // A notes file of group 4 does not count for group 40, even though its name is a prefix.
  dir.write("Group4.0", "another group's notes");
  EXPECT_TRUE(*GroupHoldsNothing(F(), 40));
}

TEST_F(GroupFilesTest, AFailedRenameLeavesTheGroupWholeUnderItsOldNumber) {
  EXPECT_TRUE(WriteGroupStyle(F(), 2, {"Friends", 1, 0, 0x0000FF00}));
  EXPECT_TRUE(WriteGroupStyle(F(), 57, {"", 1, 1, 0x000000FF}));
  EXPECT_TRUE(ReadGroup(F(), 2));
  EXPECT_TRUE(WriteContact(F(), 2, 3, Contact("Ann")));
  // Several notes files, so that some renames can happen before the one that fails.
  const QStringList files = {"Group2.0", "Group2.3", "Group2.9", "Group2.17"};
  for (const QString& name : files) dir.write(name, name.toLatin1());
  // A folder where one renamed file would go: that rename fails.
  ASSERT_TRUE(QDir(F()).mkpath("Group57.9/inside"));

  // The rename of Group2.9 onto the folder Group57.9 fails. The error names the source path, and
  // every rename already made is undone, so all files keep their old names and contents.
  const Result<bool> moved = MoveGroup(F(), 2, 57);
  ASSERT_FALSE(moved);
  EXPECT_EQ(moved.error().path, F() + "Group2.9");
  for (const QString& name : files)
    EXPECT_EQ(dir.read(name), name.toLatin1()) << name.toStdString();
  EXPECT_EQ(*ReadContact(F(), 2, 3), Contact("Ann"));
  // No file remains under the target number; the planted Group57.9 is a folder and so is not
  // listed.
  EXPECT_EQ(QDir(F()).entryList({"Group57*"}, QDir::Files), QStringList());
  // Both style records are unchanged, including the one group 57 already had.
  EXPECT_EQ(*ReadGroupStyles(F(), std::array{2, 57}),
            (std::vector<GroupStyleRecord>{{"Friends", 1, 0, 0x0000FF00}, {"", 1, 1, 0x000000FF}}));
}

}  // namespace
}  // namespace korrimo
