#include "store/folders.h"

#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::FakePlatform;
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
  }
  qputenv("TMPDIR", oldTmp);
}

TEST(Folders, AFolderThatCannotBeMadeIsIgnored) {
  TempFolder tmp;
  MakeFolder(tmp.path() + "missing/child/", true);
  EXPECT_FALSE(QFileInfo::exists(tmp.path() + "missing"));
  MakeFolder(tmp.path() + "once/", true);
  MakeFolder(tmp.path() + "once/", true);  // already there: no complaint
  EXPECT_TRUE(QFileInfo(tmp.path() + "once").isDir());
}

}  // namespace
}  // namespace korrimo
