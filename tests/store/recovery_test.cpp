/*
 * Checks how a data folder is put back in order after a change was cut off. The program's own
 * files are told apart from the user's by exact name patterns, and a Transaction records its steps
 * in a journal beside the data. RecoverDataFolder parses those journals, undoes the steps of any
 * change that is no longer alive, and removes the leftovers of dead writers. A failed undo reports
 * an error and keeps its journal.
 */
#include "store/recovery.h"

#include "store/group_files.h"
#include "store/journal.h"
#include "store/own_files.h"
#include "store/transaction.h"
#include "support/planted_link.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <optional>

namespace korrimo {
namespace {

using test::TempFolder;

// Hidden and System are included so that the dot-named temporary, journal and put-aside files are
// listed.
QStringList Files(const TempFolder& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A temporary name needs a non-empty suffix of lower-case letters and digits only, and a journal
// name needs a non-empty id. A put-aside name is a journal name followed by a dot and one or more
// digits. Case and the leading dot both matter.
TEST(OwnFiles, OnlyTheProgramsOwnNamesAreTakenForItsFiles) {
  struct Case {
    const char* name;
    std::optional<OwnKind> kind;
  };
  const Case cases[] = {
      {".korrimo-temp-3k9x0a", OwnKind::Temporary},
      {".korrimo-journal-z1", OwnKind::Journal},
      {".korrimo-journal-z1.0", OwnKind::PutAside},
      {".korrimo-journal-z1.12", OwnKind::PutAside},
      {".korrimo-temp-", std::nullopt},
      {".korrimo-temp-ABC", std::nullopt},
      {".korrimo-temp-abc.vcf", std::nullopt},
      {".korrimo-temp-my notes", std::nullopt},
      {"korrimo-temp-abc", std::nullopt},
      {".Korrimo-temp-abc", std::nullopt},
      {".korrimo-journal-z1.", std::nullopt},
      {".korrimo-journal-z1.x", std::nullopt},
      {".korrimo-journal-.0", std::nullopt},
      {".Group3.dat.k2j4", std::nullopt},
      {"Group3.dat", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(OwnKindOf(c.name), c.kind) << c.name;
  // A put-aside file belongs to the journal named by dropping its final dot and number.
  EXPECT_EQ(JournalOf(".korrimo-journal-z1.12"), ".korrimo-journal-z1");
}

TEST(Journal, OnlyWholeSensibleLinesAboutTheProgramsFilesAreSteps) {
  const QByteArray created = JournalLine(CreatedStep("Group3.4"));
  const QByteArray renamed = JournalLine(RenamedStep("Group3.dat", ".korrimo-journal-a.0"));
  const QByteArray wrote = JournalLine(WroteStep("Groupnames.dat", 204, 6800, "old bytes"));
  const std::vector<JournalStep> steps = ParseJournal(created + renamed + wrote);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].newName, ".korrimo-journal-a.0");
  // `at` is the byte offset of the step's line in the journal, here just after the first line.
  EXPECT_EQ(steps[1].at, created.size());
  EXPECT_EQ(steps[2].oldBytes, "old bytes");
  EXPECT_EQ(steps[2].oldSize, 6800);

  const QByteArray outside = JournalLine(CreatedStep("../elsewhere/Group1.dat"));
  const QByteArray notOurs = JournalLine(RenamedStep("Group1.0", "my file"));
  struct Case {
    const char* what;
    QByteArray bytes;
    std::size_t steps;
  };
  // Parsing stops at the first line that is cut short, malformed, points outside the folder, names
  // a file that is neither a data file nor put aside, or has a negative offset. Steps before it
  // are kept; nothing after it is.
  const Case cases[] = {
      {"a last line cut short", created + renamed.chopped(1), 1},
      {"nonsense, and what follows it", created + "wrote 12\n" + renamed, 1},
      {"a path out of the folder", outside + created, 0},
      {"a name that is neither a data file nor put aside", notOurs + created, 0},
      {"a negative offset", "wrote R3JvdXAxLmRhdA== -5 0 \n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseJournal(c.bytes).size(), c.steps) << c.what;
}

class RecoveryTest : public ::testing::Test {
 protected:
  ContactRecord Contact(const QString& name) {
    ContactRecord r;
    r.MainEntry = {kWhite, name, "1", ""};
    return r;
  }
  TempFolder dir;
};

TEST_F(RecoveryTest, AChangeLeftHalfDoneIsUndoneWhole) {
  EXPECT_TRUE(ReadGroup(dir.path(), 2));
  EXPECT_TRUE(WriteContact(dir.path(), 2, 5, Contact("Ann")));
  dir.write("Group2.5", "Ann's notes");
  dir.write("Group2.9", "old notes");
  const QByteArray groupFile = dir.read("Group2.dat");
  {
    // Left without a commit, as a kill leaves it.
    Transaction change(dir.path());
    change.Replace("Group2.9", "new notes");
    change.Rename("Group2.5", "Group2.7");
    change.WriteRecord("Group2.dat", 7, Encode(BlankContactRecord()), Encode(Contact("Ann")));
    // Group5.dat did not exist before the change, and recovery leaves none.
    change.WriteRecord("Group5.dat", 3, Encode(BlankContactRecord()), Encode(Contact("Bob")));
    // The group file is removed after records were written into it, so the undo must bring back
    // both the file and its earlier bytes.
    change.Remove("Group2.dat");
  }
  EXPECT_TRUE(RecoverDataFolder(dir.path()));
  // Only the three original files remain: the renamed notes are back under their old name, and the
  // journal and anything put aside are gone.
  EXPECT_EQ(Files(dir), (QStringList{"Group2.5", "Group2.9", "Group2.dat"}));
  EXPECT_EQ(dir.read("Group2.dat"), groupFile);
  EXPECT_EQ(dir.read("Group2.5"), "Ann's notes");
  EXPECT_EQ(dir.read("Group2.9"), "old notes");
}

TEST_F(RecoveryTest, LeftoversGoButWhatALiveWriterHoldsAndTheUsersFilesStay) {
  // Names close to the program's own patterns that do not match them; recovery must leave each
  // alone.
  const QStringList users = {".korrimo-temp-Mine", ".korrimo-temp-1.bak", "korrimo-temp-1",
                             ".Group3.dat.k2j4", "Group3.bak"};
  for (const QString& name : users) dir.write(name, "the user's");
  dir.write(".korrimo-temp-dead1", "a killed writer's");
  dir.write(".korrimo-journal-gone.0", "put aside by a change that is over");
  // A live writer's temporary file and change, with a file it put aside.
  const OwnFile live = CreateOwnFile(dir.path(), OwnKind::Temporary, 0600);
  ASSERT_GE(live.fd, 0);
  Transaction change(dir.path());
  dir.write("Group1.0", "notes");
  change.Remove("Group1.0");

  EXPECT_TRUE(RecoverDataFolder(dir.path()));
  const QStringList left = Files(dir);
  for (const QString& name : users) EXPECT_TRUE(left.contains(name)) << name.toStdString();
  EXPECT_FALSE(left.contains(".korrimo-temp-dead1"));
  EXPECT_FALSE(left.contains(".korrimo-journal-gone.0"));
  EXPECT_TRUE(left.contains(live.name));
  EXPECT_FALSE(left.contains("Group1.0"));  // put aside, not back: the change is alive
  // The live change's journal and the file it put aside.
  EXPECT_EQ(left.filter(".korrimo-journal-").size(), 2);
  EXPECT_TRUE(change.Commit());
  ::close(live.fd);
  EXPECT_TRUE(RecoverDataFolder(dir.path()));
  // Once the change is committed and the writer's file closed, recovery removes what remains of
  // both.
  EXPECT_EQ(Files(dir).filter(".korrimo-").size(), 2);  // the user's two
}

TEST_F(RecoveryTest, AnUndoThatFailsGivesItsErrorAndKeepsTheJournal) {
  EXPECT_TRUE(ReadGroup(dir.path(), 1));
  {
    Transaction change(dir.path());
    change.WriteRecord("Group1.dat", 0, Encode(BlankContactRecord()), Encode(Contact("Ann")));
  }
  // The record cannot be put back where a folder now stands.
  ASSERT_TRUE(QFile::remove(dir.file("Group1.dat")));
  // A folder standing where the group file was makes the undo's write fail.
  ASSERT_TRUE(QDir().mkdir(dir.file("Group1.dat")));
  const Result<void> recovered = RecoverDataFolder(dir.path());
  ASSERT_FALSE(recovered);
  // The error names the journal being replayed, not the data file.
  EXPECT_TRUE(recovered.error().path.startsWith(dir.path() + ".korrimo-journal-"))
      << recovered.error().path.toStdString();
  // The journal stays in place for a later attempt.
  EXPECT_EQ(Files(dir).filter(".korrimo-journal-").size(), 1);
}

// In the common data set any administrator may have to undo another's
// change.
TEST_F(RecoveryTest, AJournalInASharedFolderHasTheModeOfItsDataFiles) {
  const QByteArray folder = QFile::encodeName(dir.path());
  // Setgid and group-writable, the mode of the installed common Data/ folder.
  ASSERT_EQ(::chmod(folder.constData(), 02770), 0);
  const test::ScopedUmask umask(0077);
  Transaction change(dir.path());
  change.WriteRecord("Group1.dat", 0, Encode(BlankContactRecord()), Encode(Contact("Ann")));
  const QStringList journals = Files(dir).filter(".korrimo-journal-");
  ASSERT_EQ(journals.size(), 1);
  // 0660 despite the umask 0077, the group-shared mode data files get in such a folder.
  EXPECT_EQ(test::ModeOf(dir.file(journals[0])), 0660);
  EXPECT_TRUE(change.Commit());
}

TEST_F(RecoveryTest, AFolderThatDoesNotExistHasNothingToRecover) {
  // A missing folder counts as success, not as an error.
  EXPECT_TRUE(RecoverDataFolder(dir.path() + "absent/"));
}

}  // namespace
}  // namespace korrimo
