/*
 * Checks loading and saving of the 42-byte settings file Dial.ini. LoadSettings fills a missing or
 * empty file with a new file's values and reports a first start. It reads short or long files as
 * far as they go and corrects out-of-range values in its memory copy only. An off-screen window
 * position is reset and also written back. SaveSettings succeeds even over a read-only file.
 */
#include "store/settings.h"

#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::TempFolder;

class SettingsTest : public ::testing::Test {
 protected:
  // Loads from the fixture's folder with the fake platform, whose screen size the position test
  // sets.
  LoadedSettings Load() { return *LoadSettings(platform, dir.path()); }
  void Store(const SettingsRecord& s) { dir.write("Dial.ini", Encode(s)); }
  SettingsRecord OnDisk() { return DecodeSettings(dir.read("Dial.ini")); }

  FakePlatform platform;
  TempFolder dir;
};

TEST_F(SettingsTest, EmptyFileIsWrittenWithNewFileValues) {
  dir.write("Dial.ini", {});
  const LoadedSettings loaded = Load();
  EXPECT_TRUE(loaded.firstStart);
  // The file gets a new file's HotKeyChoice 0, while the loaded copy holds 1.
  EXPECT_EQ(loaded.settings.HotKeyChoice, 1);  // corrected in memory
  const QByteArray bytes = dir.read("Dial.ini");
  ASSERT_EQ(bytes.size(), 42);
  EXPECT_EQ(OnDisk(), SettingsRecord{});  // HotKeyChoice 0, DataLocation 1, groups 0 1 2
  EXPECT_EQ(OnDisk().HotKeyChoice, 0);
}

TEST_F(SettingsTest, MissingFileIsCreated) {
  EXPECT_TRUE(Load().firstStart);
  EXPECT_EQ(dir.size("Dial.ini"), 42);
}

TEST_F(SettingsTest, EveryFieldOutOfRangeTakesItsDefault) {
  SettingsRecord bad;
  bad.Reserved = -7;
  // Column groups are checked one by one. 99 is kept, while -5, 100, -1 and 300 fall back to their
  // position's default of 0, 1 or 2.
  bad.CommonColumnGroups = {100, -1, 300};
  bad.PrivateColumnGroups = {-5, 100, 99};
  bad.QuickHelpMode = 2;
  bad.ModemPort = 9;
  bad.HotKeyChoice = 13;
  bad.EdgeTop = bad.EdgeBottom = bad.EdgeLeft = bad.EdgeRight = -1;
  bad.AutoMinimize = 2;
  bad.LargeNotesFont = 5;
  bad.DataLocation = 5;
  Store(bad);
  const SettingsRecord s = Load().settings;
  EXPECT_EQ(s.Reserved, -7);
  EXPECT_EQ(s.CommonColumnGroups, (std::array<std::int16_t, 3>{0, 1, 2}));
  EXPECT_EQ(s.PrivateColumnGroups, (std::array<std::int16_t, 3>{0, 1, 99}));
  EXPECT_EQ(s.QuickHelpMode, 0);
  EXPECT_EQ(s.ModemPort, 0);
  EXPECT_EQ(s.HotKeyChoice, 1);
  EXPECT_EQ(s.EdgeTop + s.EdgeBottom + s.EdgeLeft + s.EdgeRight, 0);
  EXPECT_EQ(s.AutoMinimize, 0);
  EXPECT_EQ(s.LargeNotesFont, 0);
  EXPECT_EQ(s.DataLocation, 1);
  EXPECT_EQ(OnDisk(), bad);  // corrections stay in memory
}

TEST_F(SettingsTest, ShortAndLongFilesAreReadAsFarAsTheyGo) {
  SettingsRecord s;
  s.HotKeyChoice = 5;
  s.DataLocation = 0;
  s.PrivateColumnGroups = {4, 5, 6};
  Store(s);
  // 24 bytes end before DataLocation at 34 and PrivateColumnGroups at 36, so those take their
  // defaults; the file itself is not filled out.
  dir.write("Dial.ini", Encode(s).left(24));  // up to and with HotKeyChoice
  LoadedSettings loaded = Load();
  EXPECT_FALSE(loaded.firstStart);
  EXPECT_EQ(loaded.settings.HotKeyChoice, 5);
  EXPECT_EQ(loaded.settings.DataLocation, 1);
  EXPECT_EQ(loaded.settings.PrivateColumnGroups[2], 2);
  EXPECT_EQ(dir.size("Dial.ini"), 24);

  // Ten bytes past the 42 are ignored and kept, so the file stays 52 bytes.
  dir.write("Dial.ini", Encode(s) + QByteArray(10, 'x'));
  EXPECT_EQ(Load().settings, s);
  EXPECT_EQ(dir.size("Dial.ini"), 52);
}

TEST_F(SettingsTest, PositionRule) {
  // On a 15360 × 11520 twip screen, a left of 14360 and a top of 10520, each 1000 twips short of
  // the edge, are kept. A left of 14361 or a top of 20000 sends the window to 0,0, and that reset
  // is saved. Negative values are only raised to 0 in memory.
  platform.screenTwips = {15360, 11520};
  struct Case {
    int top, left;
    int wantTop, wantLeft;
    bool saved;
  };
  const Case cases[] = {
      {20000, 500, 0, 0, true},   {500, 14361, 0, 0, true}, {10520, 14360, 10520, 14360, false},
      {100, -300, 100, 0, false}, {-5, -5, 0, 0, false},
  };
  for (const Case& c : cases) {
    SettingsRecord s;
    s.WindowTop = c.top;
    s.WindowLeft = c.left;
    Store(s);
    const SettingsRecord loaded = Load().settings;
    EXPECT_EQ(loaded.WindowTop, c.wantTop) << c.top << "," << c.left;
    EXPECT_EQ(loaded.WindowLeft, c.wantLeft) << c.top << "," << c.left;
    // True when the file now holds 0,0 though the stored top was not 0, that is, when the reset
    // was saved.
    EXPECT_EQ(OnDisk().WindowTop == 0 && OnDisk().WindowLeft == 0 && c.top != 0, c.saved);
  }
}

TEST_F(SettingsTest, ReadOnlyFileIsMadeWritable) {
  SettingsRecord s;
  s.ModemPort = 3;
  Store(s);
  // Owner read only; saving must still succeed and leave the file owner-writable.
  QFile::setPermissions(dir.file("Dial.ini"), QFileDevice::ReadOwner);
  SettingsRecord changed = Load().settings;
  changed.ModemPort = 4;
  EXPECT_TRUE(SaveSettings(dir.path(), changed));
  EXPECT_EQ(OnDisk().ModemPort, 4);
  EXPECT_TRUE(QFile::permissions(dir.file("Dial.ini")) & QFileDevice::WriteOwner);
}

}  // namespace
}  // namespace korrimo
