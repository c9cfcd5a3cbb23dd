// What an export writes for other address books: UIDs, names split for N,
// numbers and addresses as their value types have them, vCard 3.0 and 4.0.
#include "interchange/fit.h"
#include "interchange/name_parts.h"
#include "interchange/transfer.h"
#include "interchange/uid.h"
#include "interchange/vcard.h"
#include "store/group_files.h"
#include "support/fake_platform.h"
#include "support/printers.h"
#include "support/temp_folder.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Each case gives a text and the parts SplitName must return. A comma puts the family name first.
// Particles such as "van" and "de la" stay with the family name. A title goes to prefixes and
// "Jr." or "PhD" to suffixes. Middle words become additional names. A single word, or script
// without spaces, goes to given. A business name ("Ltd", "Inc.") stays whole in family.
TEST(Export, NamesAreSplitIntoFamilyAndGivenNames) {
  struct Case {
    QString name;
    NameParts parts;  // family, given, additional, prefixes, suffixes
  };
  const Case cases[] = {
      {"Ann Lee", {"Lee", "Ann", "", "", ""}},
      {"  Ann   Marie  Lee ", {"Lee", "Ann", "Marie", "", ""}},
      {"Lee, Ann", {"Lee", "Ann", "", "", ""}},
      {"Lee, Ann Marie", {"Lee", "Ann", "Marie", "", ""}},
      {"Ludwig van Beethoven", {"van Beethoven", "Ludwig", "", "", ""}},
      {"Jean de la Fontaine", {"de la Fontaine", "Jean", "", "", ""}},
      {"Ann Le", {"Le", "Ann", "", "", ""}},
      {"Dr. Ann Lee", {"Lee", "Ann", "", "Dr.", ""}},
      {"Martin Luther King Jr.", {"King", "Martin", "Luther", "", "Jr."}},
      {"Ann Lee, PhD", {"Lee", "Ann", "", "", "PhD"}},
      {"Mum", {"", "Mum", "", "", ""}},
      {"山田太郎", {"", "山田太郎", "", "", ""}},
      {"Acme Plumbing Ltd", {"Acme Plumbing Ltd", "", "", "", ""}},
      {"Acme, Inc.", {"Acme, Inc.", "", "", "", ""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const NameParts parts = SplitName(c.name);
    EXPECT_EQ(parts, c.parts) << c.name.toStdString() << ": " << parts.family.toStdString() << " / "
                              << parts.given.toStdString() << " / "
                              << parts.additional.toStdString();
  }
}

// A trailing slash on the folder gives the same UID. Swapping group and slot, taking the next slot
// or taking another folder each gives a different one.
TEST(Export, UidsAreStableUuidsOfTheContactsPlace) {
  const QString uid = ContactUid("/home/ann/.local/share/Korrimo_Data/", 3, 7);
  // Lowercase UUID text with version digit 5 and a variant digit of 8, 9, a or b, the form of a
  // name-based UUID.
  static const QRegularExpression uuid5(
      "^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  EXPECT_TRUE(uuid5.match(uid).hasMatch()) << uid.toStdString();
  EXPECT_EQ(ContactUid("/home/ann/.local/share/Korrimo_Data", 3, 7), uid);
  const QSet<QString> others{ContactUid("/home/ann/.local/share/Korrimo_Data", 7, 3),
                             ContactUid("/home/ann/.local/share/Korrimo_Data", 3, 8),
                             ContactUid("/home/bo/.local/share/Korrimo_Data", 3, 7), uid};
  // The set holds the three others and the original, so a size of 4 shows that no two are equal.
  EXPECT_EQ(others.size(), 4);
}

TEST(Export, EveryExportedCardHasItsPlacesUid) {
  test::FakePlatform platform;
  test::TempFolder folder;
  ContactRecord record;
  EXPECT_TRUE(ReadGroup(folder.path(), 2));
  // Slots 0 and 5 leave empty slots between them, and those give no card.
  for (const int slot : {0, 5}) {
    record.MainEntry.Name = QString("Contact %1").arg(slot);
    EXPECT_TRUE(WriteContact(folder.path(), 2, slot, record));
  }
  const std::vector<Card> cards = ExportCards(platform, folder.path(), std::nullopt);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].uid, ContactUid(folder.path(), 2, 0));
  EXPECT_EQ(cards[1].uid, ContactUid(folder.path(), 2, 5));
  // Asking for group 2 alone must give the same cards, since that group holds every contact.
  EXPECT_EQ(ExportCards(platform, folder.path(), 2), cards) << "the same again";
}

// Fields that vCard escaping and pause notation must handle: commas as pauses in numbers, ';', ','
// and a line break in the notes, and a comma in the category and a label. The entries sit at
// indexes 2 and 3.
Card Sample() {
  Card card;
  card.name = "Ann Lee";
  card.number = "555-1234,,,42";
  card.email = "ann.lee+work@example.org";
  card.notes = "Line 1; a, b\nLine 2";
  card.category = "Friends, old";
  card.uid = "0b9ab6f3-6c1e-5d0b-9a55-2b8c51f2f4e1";
  card.entries = {{2, "Home, main", "(12) 34,5", "", std::nullopt},
                  {3, "", "1-800-FLOWERS,,5", "", std::nullopt}};
  return card;
}

// Pauses as phones write them: a comma would end the number for readers
// that take TEL for text (python3-vobject, khard).
TEST(Export, VCard3HasNAUidAndNumbersWithoutEscapes) {
  // WriteVCards writes 3.0 unless told otherwise and ends lines with CRLF, so each split line
  // keeps its '\r'. Entry index 2 is written as group entry3. In a number of digits and
  // punctuation each comma becomes 'p' (",,," becomes "ppp"), but a number with letters keeps its
  // commas unescaped.
  const QByteArray written = WriteVCards({Sample()});
  const QByteArrayList lines = written.split('\n');
  for (const char* line : {"VERSION:3.0\r", "FN:Ann Lee\r", "N:Lee;Ann;;;\r",
                           "UID:0b9ab6f3-6c1e-5d0b-9a55-2b8c51f2f4e1\r", "TEL:555-1234ppp42\r",
                           "EMAIL:ann.lee+work@example.org\r", "NOTE:Line 1\\; a\\, b\\nLine 2\r",
                           "CATEGORIES:Friends\\, old\r", "entry3.X-ABLABEL:Home\\, main\r",
                           "entry3.TEL:(12) 34p5\r", "entry4.TEL:1-800-FLOWERS,,5\r"})
    EXPECT_TRUE(lines.contains(line)) << line << " in\n" << written.toStdString();
}

TEST(Export, VCard4HasAUrnUidAndTextNumbers) {
  // In 4.0 the UID is a urn:uuid: URI and TEL is text, so the commas kept in the number with
  // letters are escaped. The main number still gets 'p' pauses.
  const QByteArray written = WriteVCards({Sample()}, VCardVersion::Four);
  const QByteArrayList lines = written.split('\n');
  for (const char* line : {"VERSION:4.0\r", "FN:Ann Lee\r", "N:Lee;Ann;;;\r",
                           "UID:urn:uuid:0b9ab6f3-6c1e-5d0b-9a55-2b8c51f2f4e1\r",
                           "TEL:555-1234ppp42\r", "entry4.TEL:1-800-FLOWERS\\,\\,5\r"})
    EXPECT_TRUE(lines.contains(line)) << line << " in\n" << written.toStdString();
}

// What either version writes is imported as the same contact.
TEST(Export, BothVersionsAreImportedAsTheSameContacts) {
  // One card has no name and an entry holding only a colour. Another has an escape character in
  // its name and a line break in its number. Both are compared after FitCard, since the fitted
  // record and notes are what an import keeps.
  Card unnamed;
  unnamed.number = "555 0100";
  unnamed.entries = {{0, "", "", "", 0x00FF00FF}};
  Card control;
  control.name = "Ann\x1b[2JLee";
  control.number = "555\r\n1";
  const std::vector<Card> cards{Sample(), unnamed, control};
  for (const VCardVersion version : {VCardVersion::Three, VCardVersion::Four}) {
    const CardFile read = ReadVCards(WriteVCards(cards, version));
    ASSERT_EQ(read.cards.size(), cards.size()) << read.error.toStdString();
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const FittedContact before = FitCard(cards[i]);
      const FittedContact after = FitCard(read.cards[i]);
      EXPECT_EQ(after.record, before.record) << cards[i].name.toStdString();
      EXPECT_EQ(after.notes, before.notes);
    }
    // With no name, the written FN is the card's number.
    EXPECT_EQ(read.cards[1].name, "555 0100") << "FN is never empty";
    // The escape character is read back as a space.
    EXPECT_EQ(read.cards[2].name, "Ann [2JLee") << "one line";
  }
}

}  // namespace
}  // namespace korrimo
