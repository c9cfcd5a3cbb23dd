#include "interchange/transfer.h"

#include "interchange/csv.h"
#include "interchange/vcard.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/slot_lock.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

ContactRecord Contact(QString name, QString number, QString email, std::int32_t colour) {
  ContactRecord record;
  record.MainEntry = {colour, name, number, email};
  return record;
}

// A data set with every kind of field: colours, entries with gaps, notes
// with line breaks, a contact without notes, a named and an unnamed group.
void WriteFixture(Platform& platform, const QString& folder) {
  WriteGroupStyle(platform, folder, 3, {"Family; and friends", 1, 0, 0x00FF0000});
  ContactRecord ann = Contact("Ann Lee", "555-1234", "ann@example.org", 0x0000FFFF);
  ann.ExtraNames[0] = "Home";
  ann.ExtraNumbers[0] = "(12) 34,5";
  ann.ExtraNames[6] = "Work";
  ann.ExtraEmails[6] = "ann@work.example";
  ann.ExtraColours[6] = 0x00C0C0C0;
  ann.ExtraNumbers[24] = "999";
  ReadGroup(platform, folder, 3);
  WriteContact(platform, folder, 3, 2, ann);
  WriteNotesBytes(platform, NotesFilePath(folder, 3, 2),
                  NotesBytes("Birthday: 1 May\nCafé, \"Rue\""));
  ReadGroup(platform, folder, 40);
  WriteContact(platform, folder, 40, 29, Contact("Bo", "", "bo@example.org", kWhite));
}

std::vector<std::pair<ContactRecord, QString>> Contents(Platform& platform, const QString& folder) {
  std::vector<std::pair<ContactRecord, QString>> contents;
  for (int g = 0; g < kGroupCount; ++g) {
    if (!QFile::exists(GroupFilePath(folder, g))) continue;
    const auto records = ReadGroup(platform, folder, g);
    for (int s = 0; s < kSlotCount; ++s) {
      if (records[s] == BlankContactRecord()) continue;
      const auto notes = ReadNotesStart(platform, NotesFilePath(folder, g, s), 1 << 20);
      contents.emplace_back(records[s], notes.value_or(""));
    }
  }
  return contents;
}

TEST(Transfer, ExportThenImportGivesTheSameContacts) {
  for (const bool vcard : {true, false}) {
    test::FakePlatform platform;
    test::TempFolder from;
    test::TempFolder to;
    WriteFixture(platform, from.path());
    const std::vector<Card> cards = ExportCards(platform, from.path(), std::nullopt);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].category, "Family; and friends");
    const QByteArray file = vcard ? WriteVCards(cards) : WriteCsv(cards);
    const CardFile read = ReadCards(file);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const ImportResult result = ImportCards(platform, to.path(), read.cards, std::nullopt, {});
    EXPECT_EQ(result.cutFields, 0);
    EXPECT_EQ(result.leftOut, 0);
    ASSERT_EQ(result.placed.size(), 2u);
    EXPECT_EQ(result.placed[1].group, 0);
    EXPECT_EQ(result.placed[1].slot, 1);
    EXPECT_EQ(Contents(platform, to.path()), Contents(platform, from.path()))
        << (vcard ? "vCard" : "CSV");
  }
}

TEST(Transfer, ImportFillsOnlyEmptySlotsAndStopsWhenFull) {
  test::FakePlatform platform;
  test::TempFolder folder;
  ReadGroup(platform, folder.path(), 5);
  for (int s = 0; s < kSlotCount; s += 2)
    WriteContact(platform, folder.path(), 5, s, Contact("Kept", "1", "", kWhite));
  // A blank record with notes is not empty either.
  WriteNotesBytes(platform, NotesFilePath(folder.path(), 5, 1), "keep me");
  // Nor is a blank slot that a contact editor has open.
  const SlotLock editing(GroupFilePath(folder.path(), 5), 3);
  std::vector<Card> cards(20);
  for (std::size_t i = 0; i < cards.size(); ++i) cards[i].name = QString("New %1").arg(i);
  int progressed = 0;
  const ImportResult result = ImportCards(platform, folder.path(), cards, 5,
                                          [&progressed](int done) { progressed = done; });
  ASSERT_EQ(result.placed.size(), 13u);
  EXPECT_EQ(result.leftOut, 7);
  EXPECT_EQ(progressed, 13);
  EXPECT_EQ(result.placed[0].slot, 5);
  const auto records = ReadGroup(platform, folder.path(), 5);
  for (int s = 0; s < kSlotCount; s += 2) EXPECT_EQ(records[s].MainEntry.Name, "Kept");
  EXPECT_TRUE(records[1] == BlankContactRecord());
  EXPECT_TRUE(records[3] == BlankContactRecord());
  EXPECT_EQ(folder.read("Group5.1"), "keep me");
  EXPECT_EQ(records[29].MainEntry.Name, "New 12");
}

TEST(Transfer, FittingCutsAndCounts) {
  test::FakePlatform platform;
  test::TempFolder folder;
  Card big;
  big.name = QString(41, 'n');
  big.number = QString(26, '1');
  for (int i = 0; i < 27; ++i)
    big.entries.push_back({std::nullopt, "e", QString::number(i), {}, {}});
  Card foreign;
  foreign.name = "Иван Café";
  Card nameless;
  nameless.number = "555";
  const ImportResult result =
      ImportCards(platform, folder.path(), {big, foreign, nameless, Card{}}, std::nullopt, {});
  EXPECT_EQ(result.cutFields, 4);  // name, number, the 26th and 27th entry
  const auto records = ReadGroup(platform, folder.path(), 0);
  EXPECT_EQ(records[0].MainEntry.Name, QString(40, 'n'));
  EXPECT_EQ(records[0].MainEntry.Number, QString(25, '1'));
  EXPECT_EQ(records[0].ExtraNumbers[24], "24");
  EXPECT_EQ(records[1].MainEntry.Name, "???? Café");
  EXPECT_EQ(records[2].MainEntry.Name, "555");
  EXPECT_EQ(records[3].MainEntry.Name, "Untitled");
}

TEST(Transfer, ExportCreatesNothing) {
  test::FakePlatform platform;
  test::TempFolder folder;
  EXPECT_TRUE(ExportCards(platform, folder.path(), std::nullopt).empty());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
}  // namespace korrimo
