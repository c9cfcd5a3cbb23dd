/*
 * Checks notes files: NotesBytes turns text into the single-byte code page with CR LF line ends,
 * and NotesText turns it back. A missing file reads as nothing, and a new file in an owner-only
 * folder gets no group or other access. A failed write leaves the old file whole.
 */
#include "store/notes.h"

#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace korrimo {
namespace {

using test::TempFolder;

// A read limit large enough that whole files are read.
constexpr qint64 kAll = std::numeric_limits<qint64>::max();

TEST(Notes, TextIsStoredInTheCodePageWithCrLf) {
  TempFolder dir;
  EXPECT_TRUE(
      WriteNotesBytes(dir.file("Group0.1"), NotesBytes(QString::fromUtf8("Café\nline 2\n"))));
  // é becomes the single byte 0xE9, and each newline becomes CR LF.
  EXPECT_EQ(dir.read("Group0.1"), "Caf\xe9\r\nline 2\r\n");
  EXPECT_EQ(NotesText(**ReadNotesBytes(dir.file("Group0.1"), kAll)),
            QString::fromUtf8("Café\nline 2\n"));
}

TEST(Notes, EmptyNotesLeaveAZeroByteFileAndMissingOnesReadAsNothing) {
  TempFolder dir;
  // ReadNotesStart reports a missing file as nullopt without creating it; ReadNotesBytes below
  // does create an empty one.
  EXPECT_EQ(*ReadNotesStart(dir.file("Group0.2"), kAll), std::nullopt);
  EXPECT_FALSE(dir.exists("Group0.2"));
  EXPECT_EQ(NotesText(**ReadNotesBytes(dir.file("Group0.2"), kAll)), "");
  EXPECT_TRUE(dir.exists("Group0.2"));  // the editor's read creates it
  dir.write("Group0.3", "was here");
  EXPECT_TRUE(WriteNotesBytes(dir.file("Group0.3"), NotesBytes("")));
  EXPECT_TRUE(dir.exists("Group0.3"));
  EXPECT_EQ(dir.size("Group0.3"), 0);
}

TEST(Notes, NewNotesAreOwnerOnlyInAPrivateFolder) {
  TempFolder dir;
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_TRUE(WriteNotesBytes(dir.file("Group0.4"), NotesBytes("secret")));
  // 0x0077 covers Qt's group and other permission bits.
  EXPECT_EQ(QFileInfo(dir.file("Group0.4")).permissions() & 0x0077, 0);
}

TEST(Notes, AWriteThatFailsHalfwayKeepsTheOldText) {
  TempFolder dir;
  dir.write("Group0.5", "the old notes");
  {
    test::FileSizeLimit fullDisk(4096);
    const Result<void> written =
        WriteNotesBytes(dir.file("Group0.5"), NotesBytes(QString(20000, 'n')));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().path, dir.file("Group0.5"));
    EXPECT_EQ(written.error().error, EFBIG);
  }
  EXPECT_EQ(dir.read("Group0.5"), "the old notes");
  // Hidden files are listed too, so a leftover temporary file from the failed write would show
  // here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Group0.5"});
}

}  // namespace
}  // namespace korrimo
