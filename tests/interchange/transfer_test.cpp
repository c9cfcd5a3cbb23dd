#include "interchange/transfer.h"

#include "interchange/csv.h"
#include "interchange/fit.h"
#include "interchange/vcard.h"
#include "store/group_files.h"
#include "store/notes.h"
#include "store/slot_lock.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <tuple>

namespace korrimo {
namespace {

ContactRecord Contact(QString name, QString number, QString email, std::int32_t colour) {
  ContactRecord record;
  record.MainEntry = {colour, name, number, email};
  return record;
}

// A data set with every kind of field: colours, entries with gaps, notes
// with line breaks, a contact without notes, a named and an unnamed group.
void WriteFixture(const QString& folder) {
  EXPECT_TRUE(WriteGroupStyle(folder, 3, {"Family; and friends", 1, 0, 0x00FF0000}));
  ContactRecord ann = Contact("Ann Lee", "555-1234", "ann@example.org", 0x0000FFFF);
  ann.ExtraNames[0] = "Home";
  ann.ExtraNumbers[0] = "(12) 34,5";
  ann.ExtraNames[6] = "Work";
  ann.ExtraEmails[6] = "ann@work.example";
  ann.ExtraColours[6] = 0x00C0C0C0;
  ann.ExtraNumbers[24] = "999";
  EXPECT_TRUE(ReadGroup(folder, 3));
  EXPECT_TRUE(WriteContact(folder, 3, 2, ann));
  EXPECT_TRUE(
      WriteNotesBytes(NotesFilePath(folder, 3, 2), NotesBytes("Birthday: 1 May\nCafé, \"Rue\"")));
  EXPECT_TRUE(ReadGroup(folder, 40));
  EXPECT_TRUE(WriteContact(folder, 40, 29, Contact("Bo", "", "bo@example.org", kWhite)));
}

std::vector<std::pair<ContactRecord, QString>> Contents(const QString& folder) {
  std::vector<std::pair<ContactRecord, QString>> contents;
  for (int g = 0; g < kGroupCount; ++g) {
    if (!QFile::exists(GroupFilePath(folder, g))) continue;
    const auto records = *ReadGroup(folder, g);
    for (int s = 0; s < kSlotCount; ++s) {
      if (records[s] == BlankContactRecord()) continue;
      const auto notes = *ReadNotesStart(NotesFilePath(folder, g, s), 1 << 20);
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
    WriteFixture(from.path());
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
    EXPECT_EQ(Contents(to.path()), Contents(from.path())) << (vcard ? "vCard" : "CSV");
  }
}

TEST(Transfer, ImportFillsOnlyEmptySlotsAndStopsWhenFull) {
  test::FakePlatform platform;
  test::TempFolder folder;
  EXPECT_TRUE(ReadGroup(folder.path(), 5));
  for (int s = 0; s < kSlotCount; s += 2)
    EXPECT_TRUE(WriteContact(folder.path(), 5, s, Contact("Kept", "1", "", kWhite)));
  // A blank record with notes is not empty either.
  EXPECT_TRUE(WriteNotesBytes(NotesFilePath(folder.path(), 5, 1), "keep me"));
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
  const auto records = *ReadGroup(folder.path(), 5);
  for (int s = 0; s < kSlotCount; s += 2) EXPECT_EQ(records[s].MainEntry.Name, "Kept");
  EXPECT_TRUE(records[1] == BlankContactRecord());
  EXPECT_TRUE(records[3] == BlankContactRecord());
  EXPECT_EQ(folder.read("Group5.1"), "keep me");
  EXPECT_EQ(records[29].MainEntry.Name, "New 12");
}

// An editor opened on an empty slot of the group that the import is already
// filling: the import found that slot empty before, so it must look again
// when it comes to write it.
TEST(Transfer, ASlotOpenedInAnEditorWhileTheImportRunsIsLeftAlone) {
  test::FakePlatform platform;
  test::TempFolder folder;
  EXPECT_TRUE(ReadGroup(folder.path(), 0));
  std::vector<Card> cards(kSlotCount);
  for (int i = 0; i < kSlotCount; ++i) {
    cards[i].name = QString("Imp %1").arg(i);
    cards[i].notes = QString(100, QChar('a' + i % 26));
  }
  std::optional<SlotLock> editor;
  const ImportResult result = ImportCards(platform, folder.path(), cards, 0, [&](int done) {
    if (done == 1) editor.emplace(GroupFilePath(folder.path(), 0), 29);
  });
  ASSERT_FALSE(editor->Refused());
  ASSERT_EQ(result.placed.size(), 29u);
  EXPECT_EQ(result.leftOut, 1);
  for (const Placement& place : result.placed)
    EXPECT_NE(place.slot, 29) << place.name.toStdString();
  EXPECT_TRUE(*ReadContact(folder.path(), 0, 29) == BlankContactRecord());
  EXPECT_FALSE(folder.exists("Group0.29"));
  EXPECT_EQ(folder.read("Group0.28"), QByteArray(100, 'c'));
}

// A link where an empty slot's notes would go may lead anywhere: the slot is
// passed over and nothing is written through the link or over it.
TEST(Transfer, ASlotWithALinkForItsNotesIsPassedOver) {
  test::FakePlatform platform;
  test::TempFolder folder;
  test::TempFolder elsewhere;
  ASSERT_TRUE(ReadGroup(folder.path(), 2));
  ASSERT_TRUE(QFile::link(elsewhere.file("target"), folder.file("Group2.0")));
  std::vector<Card> cards(2);
  for (int i = 0; i < 2; ++i) {
    cards[i].name = QString("Linked %1").arg(i);
    cards[i].notes = "notes";
  }
  const ImportResult result = ImportCards(platform, folder.path(), cards, 2, {});
  ASSERT_EQ(result.placed.size(), 2u);
  EXPECT_EQ(result.placed[0].slot, 1);
  EXPECT_EQ(result.placed[1].slot, 2);
  EXPECT_TRUE(*ReadContact(folder.path(), 2, 0) == BlankContactRecord());
  EXPECT_TRUE(QFileInfo(folder.file("Group2.0")).isSymLink());
  EXPECT_FALSE(elsewhere.exists("target"));
  EXPECT_EQ(folder.read("Group2.1"), "notes");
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
  // name, number, the 26th and 27th entry, and the name with "????"
  EXPECT_EQ(result.cutFields, 5);
  const auto records = *ReadGroup(folder.path(), 0);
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

// An import run again, after it was cut short or not, places only the
// cards that are not in yet: a card counts as in when a contact with its
// record and notes is in the data set, and each such contact accounts for
// one card.
TEST(Transfer, AnImportRunAgainPlacesOnlyWhatIsNotInYet) {
  test::FakePlatform platform;
  test::TempFolder folder;
  std::vector<Card> cards(4);
  cards[0].name = "Twin";
  cards[1].name = "Twin";
  cards[2].name = "Noted";
  cards[2].notes = "first line\nsecond line";
  cards[3].name = "Plain";
  ASSERT_EQ(
      ImportCards(platform, folder.path(), {cards[0], cards[2]}, std::nullopt, {}).placed.size(),
      2u);
  // The same name with other notes is another contact.
  EXPECT_TRUE(WriteContact(folder.path(), 3, 0, FitCard(cards[3]).record));
  folder.write("Group3.0", "not the card's notes");

  std::vector<Placement> told;
  const ImportResult result = ImportCards(platform, folder.path(), cards, std::nullopt, {},
                                          [&told](const Placement& p) { told.push_back(p); });
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(result.alreadyThere, 2);
  ASSERT_EQ(result.placed.size(), 2u);
  const auto at = [](const Placement& p) { return std::tuple(p.name, p.group, p.slot, p.outcome); };
  EXPECT_EQ(at(told[0]), std::tuple(QString("Twin"), 0, 0, Outcome::AlreadyThere));
  EXPECT_EQ(at(told[1]), std::tuple(QString("Twin"), 0, 2, Outcome::Placed));
  EXPECT_EQ(at(told[2]), std::tuple(QString("Noted"), 0, 1, Outcome::AlreadyThere));
  EXPECT_EQ(at(told[3]), std::tuple(QString("Plain"), 0, 3, Outcome::Placed));

  const ImportResult third = ImportCards(platform, folder.path(), cards, std::nullopt, {});
  EXPECT_EQ(third.alreadyThere, 4);
  EXPECT_TRUE(third.placed.empty());
}

// Each placement is told once its contact is whole in the files, notes and
// record, before the next card is written.
TEST(Transfer, EachPlacementIsToldAsSoonAsItsContactIsIn) {
  test::FakePlatform platform;
  test::TempFolder folder;
  std::vector<Card> cards(3);
  for (int i = 0; i < 3; ++i) {
    cards[i].name = QString("Card %1").arg(i);
    cards[i].notes = QString("notes of card %1").arg(i);
  }
  int told = 0;
  ImportCards(platform, folder.path(), cards, 6, {}, [&](const Placement& p) {
    EXPECT_EQ(p.slot, told);
    EXPECT_EQ(ReadContact(folder.path(), 6, p.slot)->MainEntry.Name, p.name);
    EXPECT_EQ(folder.read(QString("Group6.%1").arg(p.slot)), NotesBytes(cards[told].notes));
    EXPECT_TRUE(*ReadContact(folder.path(), 6, p.slot + 1) == BlankContactRecord());
    ++told;
  });
  EXPECT_EQ(told, 3);
  EXPECT_EQ(QDir(folder.path()).entryList({".korrimo-*"}, QDir::Files | QDir::Hidden),
            QStringList());
}

}  // namespace
}  // namespace korrimo
