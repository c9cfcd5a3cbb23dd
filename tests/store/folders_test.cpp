#include "store/folders.h"

#include "store/group_files.h"
#include "store/notes.h"
#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::ModeOf;
using test::TempFolder;

bool OwnerOnlyFolder(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && info.permissions() == (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(Folders, PrivateFolderIsBuiltLevelByLevelOwnerOnly) {
  TempFolder home;
  FakePlatform platform;
  platform.userDataFolder = home.path() + "share";  // reported without a slash
  QDir().mkdir(platform.userDataFolder);
  platform.programFolder = home.path() + "prog";
  QDir().mkdir(platform.programFolder);

  const Folders f = ResolveFolders(platform);
  EXPECT_EQ(f.PrivateDataFolder, home.path() + "share/Varnel Software/Korrimo_Data/");
  EXPECT_TRUE(OwnerOnlyFolder(home.path() + "share/Varnel Software"));
  EXPECT_TRUE(OwnerOnlyFolder(f.PrivateDataFolder));
  EXPECT_EQ(f.ProgramFolder, home.path() + "prog/");
  EXPECT_EQ(f.CommonDataFolder, home.path() + "prog/Data/");
  EXPECT_TRUE(QFileInfo(f.CommonDataFolder).isDir());
  EXPECT_EQ(f.UserName, "ann");
}

TEST(Folders, ProgramAtTheRootKeepsOneSlash) {
  EXPECT_EQ(CommonDataFolderIn("/"), "/Data/");
  EXPECT_EQ(CommonDataFolderIn("/opt/korrimo/"), "/opt/korrimo/Data/");
}

TEST(Folders, WithoutADataFolderOneIsBuiltByHand) {
  TempFolder tmp;
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", tmp.path().toLocal8Bit());
  FakePlatform platform;
  platform.programFolder = tmp.path();
  for (const QString& user : {QString("ann"), QString()}) {
    platform.userName = user;
    const QString expected = tmp.path() + "Documents and Settings/" +
                             (user.isEmpty() ? "All Users" : user) +
                             "/Application Data/Varnel Software/Korrimo_Data/";
    EXPECT_EQ(PrivateDataFolderFor("<bad>", user, false), expected);  // the launcher's look-up
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(ResolveFolders(platform).PrivateDataFolder, expected);
    EXPECT_TRUE(OwnerOnlyFolder(expected));
    // Every user's, as the temporary folder is: each adds a folder, none
    // removes another's.
    EXPECT_EQ(ModeOf(tmp.path() + "Documents and Settings"), 01777u);
  }
  qputenv("TMPDIR", oldTmp);
}

std::string Octal(mode_t mode) { return "0" + QString::number(mode, 8).toStdString(); }

// The common data folder and two of its files (a record and notes), made in
// a child process under the umask `mask`, as a user with a lax umask starts
// the program; `existing` is the mode of a Data/ already there (0: none).
struct CommonCase {
  mode_t mask;
  mode_t existing;
  mode_t folder;  // the folder's mode afterwards
  mode_t files;   // the new files' mode
};

TEST(FoldersDeathTest, TheCommonFolderIsItsCreatorsAloneWithoutAGroupToShareIt) {
  const CommonCase cases[] = {
      {0000, 0, 0700, 0600},      {0022, 0, 0700, 0600},
      {0000, 0777, 0700, 0600},    // made so earlier: closed again
      {0000, 0775, 0700, 0600},    // others' group may write: closed again
      {0000, 0755, 0755, 0600},    // nobody else may change it: left as it is
      {0000, 02770, 02770, 0660},  // the installed form: its group shares it
  };
  for (const CommonCase& c : cases) {
    TempFolder home;
    FakePlatform platform;
    platform.userDataFolder = home.path() + "share";
    QDir().mkdir(platform.userDataFolder);
    platform.programFolder = home.path() + "prog/";
    QDir().mkdir(platform.programFolder);
    const QString common = CommonDataFolderIn(platform.programFolder);
    if (c.existing != 0) {
      QDir().mkdir(common);
      ::chmod(QFile::encodeName(common).constData(), c.existing);
    }
    EXPECT_EXIT(
        {
          ::umask(c.mask);
          const Folders f = ResolveFolders(platform);
          EXPECT_TRUE(WriteContact(f.CommonDataFolder, 0, 4, {}));
          EXPECT_TRUE(WriteNotesBytes(f.CommonDataFolder + "Group0.4", NotesBytes("x")));
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    SCOPED_TRACE(QString("umask 0%1, Data/ 0%2")
                     .arg(QString::number(c.mask, 8), QString::number(c.existing, 8))
                     .toStdString());
    EXPECT_EQ(Octal(ModeOf(common)), Octal(c.folder));
    EXPECT_EQ(Octal(ModeOf(common + "Group0.dat")), Octal(c.files));
    EXPECT_EQ(Octal(ModeOf(common + "Group0.4")), Octal(c.files));
  }
}

TEST(Folders, AFolderThatCannotBeMadeIsIgnored) {
  TempFolder tmp;
  MakeFolder(tmp.path() + "missing/child/", 0700);
  EXPECT_FALSE(QFileInfo::exists(tmp.path() + "missing"));
  MakeFolder(tmp.path() + "once/", 0700);
  MakeFolder(tmp.path() + "once/", 0700);  // already there: no complaint
  EXPECT_TRUE(QFileInfo(tmp.path() + "once").isDir());
}

}  // namespace
}  // namespace korrimo
