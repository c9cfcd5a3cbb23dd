#include "store/slot_filler.h"

#include "store/group_files.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace korrimo {
namespace {

using test::TempFolder;

ContactRecord Contact(const char* name) {
  ContactRecord record;
  record.MainEntry.Name = name;
  return record;
}

QStringList Files(const TempFolder& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A full disk in the middle of a contact undoes that contact alone, leaves no
// journal, and is given back with the file it stopped at.
TEST(SlotFiller, AFullDiskUndoesOnlyTheContactBeingWrittenAndGivesItsError) {
  TempFolder dir;
  {
    const test::FileSizeLimit fullDisk(200000);  // a group file fits, the big notes do not
    SlotFiller filler(dir.path());
    const Result<bool> first = filler.Fill(2, 0, Contact("Ann"), "short notes");
    ASSERT_TRUE(first);
    EXPECT_TRUE(*first);
    const Result<bool> second = filler.Fill(2, 1, Contact("Bob"), QByteArray(300000, 'n'));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().path, dir.file("Group2.1"));
    EXPECT_EQ(second.error().error, EFBIG);
  }
  EXPECT_EQ(ReadContact(dir.path(), 2, 0)->MainEntry.Name, "Ann");
  EXPECT_EQ(dir.read("Group2.0"), "short notes");
  EXPECT_TRUE(*ReadContact(dir.path(), 2, 1) == BlankContactRecord());
  EXPECT_EQ(Files(dir), (QStringList{"Group2.0", "Group2.dat"}));
}

TEST(SlotFiller, AGroupFileThatCannotBeMadeIsAnErrorThatLeavesNothing) {
  TempFolder dir;
  {
    const test::FileSizeLimit fullDisk(1000);
    SlotFiller filler(dir.path());
    const Result<bool> filled = filler.Fill(4, 0, Contact("Ann"), {});
    ASSERT_FALSE(filled);
    EXPECT_EQ(filled.error().path, GroupFilePath(dir.path(), 4));
    EXPECT_EQ(filled.error().error, EFBIG);
  }
  EXPECT_EQ(Files(dir), QStringList{});
}

}  // namespace
}  // namespace korrimo
