#include "store/notes.h"

#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace korrimo {
namespace {

using test::FakePlatform;
using test::ProgramEnded;
using test::TempFolder;

constexpr qint64 kAll = std::numeric_limits<qint64>::max();

TEST(Notes, TextIsStoredInTheCodePageWithCrLf) {
  TempFolder dir;
  FakePlatform platform;
  WriteNotesBytes(platform, dir.file("Group0.1"), NotesBytes(QString::fromUtf8("Café\nline 2\n")));
  EXPECT_EQ(dir.read("Group0.1"), "Caf\xe9\r\nline 2\r\n");
  EXPECT_EQ(NotesText(*ReadNotesBytes(platform, dir.file("Group0.1"), kAll)),
            QString::fromUtf8("Café\nline 2\n"));
}

TEST(Notes, EmptyNotesLeaveAZeroByteFileAndMissingOnesReadAsNothing) {
  TempFolder dir;
  FakePlatform platform;
  EXPECT_EQ(ReadNotesStart(platform, dir.file("Group0.2"), kAll), std::nullopt);
  EXPECT_FALSE(dir.exists("Group0.2"));
  EXPECT_EQ(NotesText(*ReadNotesBytes(platform, dir.file("Group0.2"), kAll)), "");
  EXPECT_TRUE(dir.exists("Group0.2"));  // the editor's read creates it
  dir.write("Group0.3", "was here");
  WriteNotesBytes(platform, dir.file("Group0.3"), NotesBytes(""));
  EXPECT_TRUE(dir.exists("Group0.3"));
  EXPECT_EQ(dir.size("Group0.3"), 0);
}

TEST(Notes, NewNotesAreOwnerOnlyInAPrivateFolder) {
  TempFolder dir;
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  FakePlatform platform;
  WriteNotesBytes(platform, dir.file("Group0.4"), NotesBytes("secret"));
  EXPECT_EQ(QFileInfo(dir.file("Group0.4")).permissions() & 0x0077, 0);
}

TEST(Notes, AWriteThatFailsHalfwayKeepsTheOldText) {
  TempFolder dir;
  FakePlatform platform;
  dir.write("Group0.5", "the old notes");
  {
    test::FileSizeLimit fullDisk(4096);
    EXPECT_THROW(WriteNotesBytes(platform, dir.file("Group0.5"), NotesBytes(QString(20000, 'n'))),
                 ProgramEnded);
  }
  EXPECT_EQ(dir.read("Group0.5"), "the old notes");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains("Group0.5"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Group0.5"});
}

}  // namespace
}  // namespace korrimo
