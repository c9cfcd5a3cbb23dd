/*
 * Checks that OpenData creates a missing file with no group or other permission bits, and that
 * each kind of open failure carries its path. Each failure, given to EndOnStoreError, must yield
 * exactly one message with the expected title, text and icon, mark the end as an error, and leave
 * unrelated paths alone. A write that runs past a file-size limit must fail with EFBIG, keep the
 * old bytes and close the file.
 */
#include "store/data_file.h"
#include "store/fatal_error.h"

#include "support/fake_platform.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::ProgramEnded;
using test::TempFolder;

// Compared with contains(), so the trailing spaces and the CR LF pairs must match the shown
// message exactly.
const char kLocked[] =
    "Error - One of the program's data files cannot be opened !   \r\n\r\n"
    "Either another application has opened it or there is a fault in the Windows file locking "
    "system.    \r\n\r\nPlease restart your computer.    ";

TEST(OpenData, CreatesMissingFilesOwnerOnlyInAPrivateFolder) {
  TempFolder dir;
  // Gives the folder mode 0700, the private-folder case this test checks.
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  {
    // Scoped so the DataFile is destroyed before the file's mode is read.
    Result<DataFile> f = OpenData(dir.file("a.dat"));
    ASSERT_TRUE(f);
    EXPECT_EQ(*f->Size(), 0);
  }
  // The mask 0x0077 keeps only Qt's group (0x0070) and other (0x0007) permission bits, so any bit
  // granted beyond the owner fails the test.
  EXPECT_EQ(QFileInfo(dir.file("a.dat")).permissions() & 0x0077, 0);
}

// The store gives the error; its one handler shows it and ends the program.
TEST(OpenData, FailuresShowAClearMessageAndEndTheProgram) {
  TempFolder dir;
  TempFolder elsewhere;
  QDir().mkdir(dir.file("folder"));
  // link.dat is a link to a file in another folder; the check at the end proves the failed open
  // never wrote through it.
  const test::PlantedLink link(elsewhere.file("victim"), dir.file("link.dat"));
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
      {dir.file("link.dat"),
       "link.dat cannot be used:\r\n\r\nIt is a link or a special file, not a plain file. It "
       "has been left as it is.",
       MessageIcon::Critical},
  };
  for (const Case& c : cases) {
    // A fresh platform for each case, so the message count and the error flag start empty.
    FakePlatform platform;
    const Result<DataFile> opened = OpenData(c.path);
    ASSERT_FALSE(opened) << c.path.toStdString();
    EXPECT_EQ(opened.error().path, c.path);
    // Under the fake platform, ending the program throws ProgramEnded, which keeps the loop
    // running.
    EXPECT_THROW(EndOnStoreError(platform, opened.error()), ProgramEnded);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, " Korrimo");
    EXPECT_TRUE(platform.messages[0].text.contains(c.expected))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].icon, c.icon);
    EXPECT_TRUE(platform.endedOnError) << "the exit status tells of the failure";
  }
  // Opening in a missing path must not create the folders along it.
  EXPECT_FALSE(QFileInfo::exists(dir.file("no")));
  EXPECT_TRUE(link.Untouched());
}

TEST(DataFile, AFailedWriteLeavesTheOldBytesAndIsReported) {
  TempFolder dir;
  dir.write("g.dat", QByteArray(100, 'a'));
  {
    // A write of 100 bytes at offset 80 would reach byte 180, past the 150-byte limit, so it must
    // fail with EFBIG.
    test::FileSizeLimit limit(150);
    Result<DataFile> f = OpenData(dir.file("g.dat"));
    ASSERT_TRUE(f);
    const Result<void> written = f->WriteAt(80, QByteArray(100, 'b'));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().path, dir.file("g.dat"));
    EXPECT_EQ(written.error().error, EFBIG);
    // Closed at the failure, so nothing more goes through it.
    EXPECT_FALSE(f->Size());
  }
  // Even the 50 bytes that would fit under the limit (80 to 150) are not written: the file still
  // reads as its 100 original 'a' bytes.
  EXPECT_EQ(dir.read("g.dat"), QByteArray(100, 'a'));
}

}  // namespace
}  // namespace korrimo
