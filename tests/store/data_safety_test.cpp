/*
 * Runs every store reader and writer listed in kWriters against a live link, a dangling link or a
 * FIFO where its data file should be, and expects kNotAPlainFile each time with the link's target
 * left alone. It also checks that read-only data files are made writable and rewritten, and that
 * the modes of folders and new files follow fixed rules. In the private data folder, folders are
 * 0700 and files 0600 under any umask; a setgid common folder gets 0660 files, and any other
 * folder gets 0600 files. kWriters is shared by these safety tests and CommonModesTest, and each
 * entry names the file its call touches.
 */
#include "store/data_file.h"
#include "store/folders.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/settings.h"

#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::ModeOf;
using test::PlantedLink;
using test::ScopedUmask;
using test::TempFolder;

// A read's outcome without its value.
template <class T>
Result<void> Outcome(const Result<T>& result) {
  // The error converts into a failed Result<void>, dropping the value; success gives an empty
  // Result.
  if (!result) return result.error();
  return {};
}

// file is where the tests plant a link or FIFO and whose mode they read; write runs one store call
// on the folder.
struct Writer {
  const char* file;  // the data file it writes in the folder
  std::function<Result<void>(Platform&, const QString& folder)> write;
};

// Loads are listed beside saves because a load also opens its file, and can create it, as the
// Dial.ini mode check after LoadSettings shows.
const Writer kWriters[] = {
    {"Dial.ini", [](Platform&, const QString& f) { return SaveSettings(f, SettingsRecord{}); }},
    {"Dial.ini", [](Platform& p, const QString& f) { return Outcome(LoadSettings(p, f)); }},
    {"Groupnames.dat", [](Platform&, const QString& f) { return WriteGroupStyle(f, 3, {}); }},
    {"Groupnames.dat", [](Platform&, const QString& f) { return Outcome(ReadGroupStyles(f, {})); }},
    {"Group0.dat", [](Platform&, const QString& f) { return WriteContact(f, 0, 4, {}); }},
    {"Group0.dat", [](Platform&, const QString& f) { return Outcome(ReadGroup(f, 0)); }},
    {"Group0.1",
     [](Platform&, const QString& f) { return WriteNotesBytes(f + "Group0.1", NotesBytes("x")); }},
    {"Group0.1",
     [](Platform&, const QString& f) { return Outcome(ReadNotesBytes(f + "Group0.1", 1)); }},
    {"Group0.1",
     [](Platform&, const QString& f) {
       // Group0.2 is written first so the copy has a source; the entry's file, Group0.1, is where
       // the copy lands.
       EXPECT_TRUE(WriteNotesBytes(f + "Group0.2", NotesBytes("x")));
       return CopyContact(f, 0, 2, 0, 1);
     }},
    {"Group0.1",
     [](Platform&, const QString& f) { return SaveContact(f, 0, 1, {}, NotesBytes("x")); }},
};

TEST(DataSafety, ALinkWhereADataFileShouldBeIsAClearErrorThatChangesNothing) {
  // With dangling true the link's target is deleted, so a call that followed the link while
  // creating would make the victim file appear.
  for (const bool dangling : {false, true}) {
    for (const Writer& w : kWriters) {
      TempFolder data;
      TempFolder elsewhere;
      const QString link = data.file(w.file);
      PlantedLink planted(elsewhere.file("victim"), link);
      if (dangling) QFile::remove(elsewhere.file("victim"));
      FakePlatform platform;
      const Result<void> written = w.write(platform, data.path());
      ASSERT_FALSE(written) << w.file;
      EXPECT_EQ(written.error().error, kNotAPlainFile) << w.file;
      EXPECT_EQ(written.error().path, link) << w.file;
      // For a dangling link nothing may be created at the target, and the link must still be a
      // link afterwards.
      if (dangling) {
        EXPECT_FALSE(elsewhere.exists("victim")) << w.file;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << w.file;
      } else {
        EXPECT_TRUE(planted.Untouched()) << w.file;
      }
    }
  }
}

TEST(DataSafety, AFifoWhereADataFileShouldBeIsRefusedAtOnce) {
  for (const Writer& w : kWriters) {
    TempFolder data;
    // Opening a FIFO for reading blocks until a writer appears, so each call must refuse it by
    // type before any such open, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(data.file(w.file)).constData(), 0600), 0);
    FakePlatform platform;
    const Result<void> written = w.write(platform, data.path());
    ASSERT_FALSE(written) << w.file;
    EXPECT_EQ(written.error().error, kNotAPlainFile) << w.file;
  }
}

TEST(DataSafety, AReadOnlyDataFileIsMadeWritableAndWritten) {
  TempFolder data;
  data.write("Dial.ini", QByteArray(42, '\0'));
  // A second file, for notes, so both the settings save and the notes write are tested on
  // read-only files.
  data.write("Group0.3", "old notes");
  for (const char* name : {"Dial.ini", "Group0.3"}) {
    ::chmod(QFile::encodeName(data.file(name)).constData(), 0444);
  }
  SettingsRecord s;
  s.HotKeyChoice = 7;
  EXPECT_TRUE(SaveSettings(data.path(), s));
  EXPECT_TRUE(WriteNotesBytes(data.file("Group0.3"), NotesBytes("new notes")));
  // Decoding the new contents gives back HotKeyChoice 7, so the 42 old bytes were replaced despite
  // mode 0444.
  EXPECT_EQ(DecodeSettings(data.read("Dial.ini")).HotKeyChoice, 7);
  EXPECT_EQ(data.read("Group0.3"), "new notes");
  // 0444 with the owner's write bit added gives 0644; the read bits for group and other stay as
  // they were.
  EXPECT_EQ(ModeOf(data.file("Dial.ini")), 0644);
  EXPECT_EQ(ModeOf(data.file("Group0.3")), 0644);
}

// A private data folder as the program makes it, under the given umask.
class PrivateModesTest : public ::testing::TestWithParam<mode_t> {
 protected:
  // ResolveFolders works from the user data folder home + "share" and the program folder
  // home/prog/. Its PrivateDataFolder ends in '/', as the later folder + name paths show.
  QString Resolve() {
    platform.userDataFolder = home.path() + "share";
    platform.programFolder = home.path() + "prog/";
    QDir().mkdir(home.path() + "prog");
    return ResolveFolders(platform).PrivateDataFolder;
  }

  TempFolder home;
  FakePlatform platform;
};

TEST_P(PrivateModesTest, FoldersAre0700AndFiles0600WhateverTheUmask) {
  QDir().mkdir(home.path() + "share");
  // Set before Resolve, so the folders are created under the tested umask.
  ScopedUmask umask(GetParam());
  const QString folder = Resolve();
  EXPECT_TRUE(LoadSettings(platform, folder));
  EXPECT_TRUE(ReadGroupStyles(folder, {}));
  EXPECT_TRUE(ReadGroup(folder, 0));
  EXPECT_TRUE(WriteNotesBytes(folder + "Group0.1", NotesBytes("secret")));
  EXPECT_TRUE(CopyContact(folder, 0, 1, 0, 2));
  // Both the intermediate folder and the data folder are 0700, even under umask 0.
  EXPECT_EQ(ModeOf(home.path() + "share/Varnel Software"), 0700);
  EXPECT_EQ(ModeOf(folder), 0700);
  for (const char* name : {"Dial.ini", "Groupnames.dat", "Group0.dat", "Group0.1", "Group0.2"}) {
    EXPECT_EQ(ModeOf(folder + name), 0600) << name;
  }
}

TEST_P(PrivateModesTest, AFolderRestoredReadableByOthersIsMadeOwnerOnlyAtStartUp) {
  // A data folder that already exists with mode 0755, which ResolveFolders must tighten.
  const QString restored = home.path() + "share/Varnel Software/Korrimo_Data";
  QDir().mkpath(restored);
  ::chmod(QFile::encodeName(restored).constData(), 0755);
  ScopedUmask umask(GetParam());
  const QString folder = Resolve();
  EXPECT_EQ(ModeOf(folder), 0700);
  EXPECT_TRUE(LoadSettings(platform, folder));
  EXPECT_EQ(ModeOf(folder + "Dial.ini"), 0600);
}

// No masking, the common 0022, and every bit masked.
INSTANTIATE_TEST_SUITE_P(Umask, PrivateModesTest,
                         ::testing::Values(mode_t(0), mode_t(0022), mode_t(0777)));

// Every writer's new file in a common data folder of the given mode, under
// each umask.
class CommonModesTest : public ::testing::TestWithParam<mode_t> {
 protected:
  // Returns each writer's file mode keyed by file name, after running the writer under the test's
  // umask.
  std::map<QString, mode_t> NewFileModes(mode_t folderMode) {
    const QString folder = common.path();
    ScopedUmask umask(GetParam());
    std::map<QString, mode_t> modes;
    for (const Writer& w : kWriters) {
      QDir(folder).removeRecursively();
      // The folder is remade for each writer so the file it writes is new; the chmod uses
      // chopped(1) to drop the path's trailing '/'.
      QDir().mkdir(folder);
      ::chmod(QFile::encodeName(folder.chopped(1)).constData(), folderMode);
      EXPECT_TRUE(w.write(platform, folder)) << w.file;
      modes[w.file] = ModeOf(folder + w.file);
    }
    return modes;
  }

  TempFolder common;
  FakePlatform platform;
};

TEST_P(CommonModesTest, ASetgidFolderGetsFilesItsGroupMayReadAndWrite) {
  // 02770 is setgid plus rwx for owner and group; 0660 gives read and write to owner and group
  // only.
  for (const auto& [file, mode] : NewFileModes(02770)) EXPECT_EQ(mode, 0660) << file.toStdString();
}

// Without an administration group nobody else may change the files, whatever
// the umask and whoever may enter the folder.
TEST_P(CommonModesTest, AFolderWithoutAGroupToShareItGetsFilesForItsOwnerAlone) {
  // None of these modes has the setgid bit, so even 0775 and 0777, which let the group or everyone
  // write, must give 0600.
  for (const mode_t folderMode : {0755, 0777, 0775})
    for (const auto& [file, mode] : NewFileModes(folderMode))
      EXPECT_EQ(mode, 0600) << file.toStdString() << " in a folder of mode " << std::oct
                            << folderMode;
}

// 0077 replaces 0777 here, since every writer must succeed in the common folder.
INSTANTIATE_TEST_SUITE_P(Umask, CommonModesTest,
                         ::testing::Values(mode_t(0), mode_t(0022), mode_t(0077)));

}  // namespace
}  // namespace korrimo
