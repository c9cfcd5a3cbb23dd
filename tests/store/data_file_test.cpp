#include "store/data_file.h"

#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::ProgramEnded;
using test::TempFolder;

const char kLocked[] =
    "Error - One of the program's data files cannot be opened !   \r\n\r\n"
    "Either another application has opened it or there is a fault in the Windows file locking "
    "system.    \r\n\r\nPlease restart your computer.    ";

TEST(OpenData, CreatesMissingFilesOwnerOnlyInAPrivateFolder) {
  TempFolder dir;
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  FakePlatform platform;
  {
    DataFile f = OpenData(platform, dir.file("a.dat"));
    EXPECT_EQ(f.Size(), 0);
  }
  EXPECT_EQ(QFileInfo(dir.file("a.dat")).permissions() & 0x0077, 0);
  EXPECT_TRUE(platform.messages.empty());
}

TEST(OpenData, FailuresShowAClearMessageAndEndTheProgram) {
  TempFolder dir;
  QDir().mkdir(dir.file("folder"));
  struct Case {
    QString path;
    QString expected;  // the message, or a part of it
    MessageIcon icon;
  };
  const Case cases[] = {
      // A running executable is busy, as a file locked by another program.
      {QCoreApplication::applicationFilePath(), kLocked, MessageIcon::Warning},
      {dir.file("folder"), "Is a directory", MessageIcon::Critical},
      {dir.file("no/such/folder/Dial.ini"), "No such file or directory", MessageIcon::Critical},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    EXPECT_THROW(OpenData(platform, c.path), ProgramEnded) << c.path.toStdString();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, " Korrimo");
    EXPECT_TRUE(platform.messages[0].text.contains(c.expected))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].icon, c.icon);
    EXPECT_TRUE(platform.endedOnError) << "the exit status tells of the failure";
  }
  EXPECT_FALSE(QFileInfo::exists(dir.file("no")));
}

TEST(DataFile, AFailedWriteLeavesTheOldBytesAndIsReported) {
  TempFolder dir;
  dir.write("g.dat", QByteArray(100, 'a'));
  FakePlatform platform;
  {
    test::FileSizeLimit limit(150);
    DataFile f = OpenData(platform, dir.file("g.dat"));
    EXPECT_THROW(f.WriteAt(80, QByteArray(100, 'b')), ProgramEnded);
  }
  EXPECT_EQ(dir.read("g.dat"), QByteArray(100, 'a'));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains("File too large"));
}

}  // namespace
}  // namespace korrimo
