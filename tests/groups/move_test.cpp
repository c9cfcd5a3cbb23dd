/*
 * Tests MovePickedGroup against real files in a temporary folder. The fixture points both data
 * folders at that folder and gives group 3 a style, a contact in slot 29 and two notes files. A
 * successful move renames every Group3.* file to the new number, carries the style over, and
 * rewrites both the live column list and the saved settings. A move onto a group that still holds
 * a contact is refused and changes nothing.
 */
#include "groups/picker_rules.h"

#include "store/group_files.h"
#include "store/settings.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Columns show groups 3, 8 and 3; group 3 holds a named contact with notes.
class PickerMove : public ::testing::Test {
 protected:
  PickerMove() {
    state.folders.PrivateDataFolder = dir.path();
    state.DataFolder = dir.path();
    state.ColumnGroups = {3, 8, 3};
    EXPECT_TRUE(WriteGroupStyle(dir.path(), 3, kFriends));
    EXPECT_TRUE(ReadGroup(dir.path(), 3));
    ContactRecord ann;
    ann.MainEntry = {kWhite, "Ann", "555", "ann@example.org"};
    EXPECT_TRUE(WriteContact(dir.path(), 3, 29, ann));
    dir.write("Group3.0", "first notes");
    dir.write("Group3.29", "Ann's notes");
  }
  QStringList Files(const QString& pattern) const {
    return QDir(dir.path()).entryList({pattern}, QDir::Files, QDir::Name);
  }

  static inline const GroupStyleRecord kFriends{"Friends", 1, 0, 0x0000FF00};
  test::TempFolder dir;
  test::FakePlatform platform;
  State state{platform};
};

TEST_F(PickerMove, AGroupMovesWithItsFilesStyleAndColumns) {
  // DataLocation 0 has the move rewrite the private column list and 1 the common one; the other
  // list on disk stays {3, 8, 3}.
  for (std::int16_t location : {0, 1}) {
    SCOPED_TRACE(location);
    state.settings = {};
    state.settings.DataLocation = location;
    state.settings.PrivateColumnGroups = {3, 8, 3};
    state.settings.CommonColumnGroups = {3, 8, 3};
    // Group 40 already has a data file holding two blank records, yet still counts as free, and
    // group 3's file replaces it byte for byte.
    dir.write("Group40.dat", Encode(BlankContactRecord()).repeated(2));  // free, but old
    const QByteArray group3 = dir.read("Group3.dat");

    ASSERT_TRUE(MovePickedGroup(state, 3, 40));
    EXPECT_EQ(Files("Group3.*"), QStringList());
    EXPECT_EQ(Files("Group40.*"), (QStringList{"Group40.0", "Group40.29", "Group40.dat"}));
    EXPECT_EQ(dir.read("Group40.dat"), group3);
    EXPECT_EQ(dir.read("Group40.29"), "Ann's notes");
    // Group 3's style slot is left blank and group 40 now holds Friends.
    EXPECT_EQ(*ReadGroupStyles(dir.path(), std::array{3, 40}),
              (std::vector<GroupStyleRecord>{BlankGroupStyleRecord(), kFriends}));
    EXPECT_EQ(state.ColumnGroups, (std::array{40, 8, 40}));
    const SettingsRecord saved = LoadSettings(platform, dir.path())->settings;
    const std::array<std::int16_t, 3> moved{40, 8, 40};
    const std::array<std::int16_t, 3> untouched{3, 8, 3};
    EXPECT_EQ(saved.PrivateColumnGroups, location == 0 ? moved : untouched);
    EXPECT_EQ(saved.CommonColumnGroups, location == 1 ? moved : untouched);

    // Moving back restores the fixture's files; the settings are reset at the top of the loop, so
    // each round starts the same.
    ASSERT_TRUE(MovePickedGroup(state, 40, 3));  // and back, for the next round
  }
}

// Group 40 has no style name but holds Zoe, so it is not free. The refused move leaves files,
// group names and columns as they were, and writes no Dial.ini.
TEST_F(PickerMove, ANamelessGroupHoldingContactsIsNotFree) {
  EXPECT_TRUE(ReadGroup(dir.path(), 40));
  ContactRecord zoe;
  zoe.MainEntry.Name = "Zoe";
  EXPECT_TRUE(WriteContact(dir.path(), 40, 0, zoe));
  const QByteArray names = dir.read("Groupnames.dat");

  EXPECT_FALSE(MovePickedGroup(state, 3, 40));
  EXPECT_EQ(*ReadContact(dir.path(), 40, 0), zoe);
  EXPECT_EQ(Files("Group3.*"), (QStringList{"Group3.0", "Group3.29", "Group3.dat"}));
  EXPECT_EQ(dir.read("Groupnames.dat"), names);
  EXPECT_EQ(state.ColumnGroups, (std::array{3, 8, 3}));
  EXPECT_FALSE(dir.exists("Dial.ini"));
}

}  // namespace
}  // namespace korrimo
