/*
 * Tests ChangeNumbers, ChangeAddresses, Strip and ChangesMadeMessage directly against group files
 * in a temporary folder. Each file is built as a byte string of encoded contact records, blank
 * wherever no record is given, so that after a change the whole file can be compared with the
 * expected bytes. A change returns how many entries it changed, or no value when the old text is
 * refused. A failed write is reported through the platform before the program ends.
 */
#include "groups/global_change.h"

#include "store/group_files.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <span>
#include <tuple>

namespace korrimo {
namespace {

// Group files written as whole byte strings, so that every byte a change
// leaves alone can be compared.
class GlobalChange : public ::testing::Test {
 protected:
  // Encodes count slots in order, with a blank record for each slot the map lacks; a count below
  // kSlotCount gives a short file.
  static QByteArray Group(const std::map<int, ContactRecord>& records, int count = kSlotCount) {
    QByteArray bytes;
    for (int s = 0; s < count; ++s) {
      const auto at = records.find(s);
      bytes += Encode(at == records.end() ? BlankContactRecord() : at->second);
    }
    return bytes;
  }
  void Write(int group, const QByteArray& bytes) {
    dir.write(QStringLiteral("Group%1.dat").arg(group), bytes);
  }
  QByteArray Read(int group) const { return dir.read(QStringLiteral("Group%1.dat").arg(group)); }
  // A contact whose own entry and additional entry 24 hold `number`.
  static ContactRecord WithNumber(const QString& number) {
    ContactRecord r;
    r.MainEntry = {0x00123456, "Ann Lee", number, "ann@example.org"};
    r.ExtraNames[24] = "Office";
    r.ExtraNumbers[24] = number;
    return r;
  }
  static ContactRecord WithAddress(const QString& address) {
    ContactRecord r;
    r.MainEntry = {0x00123456, "Ann Lee", "555 0100", address};
    r.ExtraNames[24] = "Office";
    r.ExtraEmails[24] = address;
    return r;
  }

  // One stored text, the old and new text typed, and the stored text afterwards.
  struct Case {
    const char* why;
    QString stored;
    QString oldText;
    QString newText;
    QString result;
  };
  using Change = std::optional<int> (*)(Platform&, const QString&, const QString&, const QString&);
  // Each case in slot 4 of group 7, in the contact's own entry and entry 24.
  void Expect(std::span<const Case> cases, Change change,
              ContactRecord (*holding)(const QString&)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.why);
      Write(7, Group({{4, holding(c.stored)}}));
      // A case matches exactly when it expects the stored text to change; a match changes two
      // entries, the main one and entry 24, so the count is 2, otherwise 0.
      const bool matches = c.result != c.stored;
      EXPECT_EQ(change(platform, dir.path(), c.oldText, c.newText), std::optional(matches ? 2 : 0));
      // The whole file is compared, so the change may touch no byte outside those two fields.
      EXPECT_EQ(Read(7), Group({{4, holding(c.result)}}));
    }
  }

  test::TempFolder dir;
  test::FakePlatform platform;
};

TEST(Strip, KeepsTheDigitsInTheirOrder) {
  const struct {
    QString text;
    QString digits;
  } cases[] = {
      {"(12) 3-4", "1234"},
      {"+1 (555) 010-0,9", "155501009"},
      {"ext", ""},
      {"", ""},
      {QString::fromUtf8("\u0661\u0662 7\u00B2"), "7"},  // other digits are not "1234567890"
  };
  for (const auto& c : cases) EXPECT_EQ(Strip(c.text), c.digits) << c.text.toStdString();
}

TEST_F(GlobalChange, NumbersMatchByTheirDigitsAlone) {
  const Case cases[] = {
      {"blanks", "12 34", "(12) 3-4", "555", "555"},
      {"a hyphen", "1-234", "(12) 3-4", "555", "555"},
      {"a comma", "12,34", "(12) 3-4", "555", "555"},
      {"kept as typed without its leading blanks", "1234", "1234", "   (09) 87-6 ", "(09) 87-6"},
      {"one digit more", "12345", "1234", "555", "12345"},
      {"one digit less", "123", "1234", "555", "123"},
      {"digits in another order", "1243", "1234", "555", "1243"},
      {"a blank number never matches", "", "0", "555", ""},
  };
  // "(12) 3-4" strips to 1234, so a stored text matches when it holds those four digits in that
  // order and no other digit; the new text is stored as typed, less its leading blanks.
  Expect(cases, ChangeNumbers, WithNumber);
}

// An old text to look for that is no text would match every stored number
// without digits ("n/a", "ask Bob"), in every group: nothing is touched.
TEST_F(GlobalChange, AnOldNumberWithoutDigitsOrAnEmptyOldAddressIsRefused) {
  ContactRecord words;
  words.MainEntry = {0x00123456, "Ann Lee", "n/a", ""};
  const char* const noDigits[] = {"N/A", "ask Bob", "(  )", "ext. only", "-", ""};
  // Six additional entries with no digits at all, one of them empty.
  for (int k = 0; k < 6; ++k) words.ExtraNumbers[k] = noDigits[k];
  const std::map<int, QByteArray> groups = {
      {0, Group({{0, words}}, 1)}, {57, Group({{29, words}})}, {99, Encode(words).left(3000)}};
  for (const auto& [group, bytes] : groups) Write(group, bytes);
  const struct {
    const char* old;
    Change change;
  } refused[] = {{"", ChangeNumbers},    {"( - )", ChangeNumbers}, {"  ", ChangeNumbers},
                 {"ext", ChangeNumbers}, {"", ChangeAddresses},    {"   ", ChangeAddresses}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.old);
    // A refused old text returns no count at all, which differs from a match count of zero.
    EXPECT_EQ(r.change(platform, dir.path(), r.old, "555"), std::nullopt);
    for (const auto& [group, bytes] : groups) EXPECT_EQ(Read(group), bytes) << group;
    // Listing hidden files as well shows that no temporary or extra file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Group0.dat", "Group57.dat", "Group99.dat"}));
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GlobalChange, AddressesMatchTrimmedWithoutRegardToCase) {
  const Case cases[] = {
      {"stored in lower case", "ann@example.org", "  Ann@Example.ORG ", "  a@b.c  ", "a@b.c"},
      {"stored in upper case", "ANN@EXAMPLE.ORG", "  Ann@Example.ORG ", "a@b.c", "a@b.c"},
      {"letters of the code page", "\u00C9MILE@X.FR", "\u00E9mile@x.fr", "a@b.c", "a@b.c"},
      {"a longer stored address", "ann@example.org.uk", "ann@example.org", "a@b.c",
       "ann@example.org.uk"},
      {"a stored address with leading blanks", " ann@example.org", "ann@example.org", "a@b.c",
       " ann@example.org"},
      {"a blank address never matches", "", "x", "a@b.c", ""},
  };
  // Only the typed text is trimmed and compared without case: a stored address with a leading
  // blank or with more characters does not match.
  Expect(cases, ChangeAddresses, WithAddress);
}

TEST_F(GlobalChange, EveryGroupSlotAndEntryIsChangedAndNothingElse) {
  ContactRecord first = WithNumber("0");
  first.MainEntry.Number = "12 34";
  ContactRecord middle = WithNumber("0");
  middle.ExtraNumbers[7] = "1234";
  ContactRecord last = WithNumber("12-34");
  for (const auto& [group, slot, record] :
       {std::tuple{0, 0, first}, std::tuple{57, 13, middle}, std::tuple{99, 29, last}}) {
    Write(group, Group({{slot, record}}));
  }
  // Four entries change: the first record's main number, entry 7 of the middle record, and both
  // entries of the last; the entries holding "0" stay as they are.
  EXPECT_EQ(ChangeNumbers(platform, dir.path(), "1234", "9"), 4);
  first.MainEntry.Number = "9";
  middle.ExtraNumbers[7] = "9";
  last = WithNumber("9");
  EXPECT_EQ(Read(0), Group({{0, first}}));
  EXPECT_EQ(Read(57), Group({{13, middle}}));
  EXPECT_EQ(Read(99), Group({{29, last}}));
  // Groups without a file stay without one.
  for (int g = 1; g < 99; ++g) EXPECT_EQ(dir.exists(QStringLiteral("Group%1.dat").arg(g)), g == 57);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GlobalChange, DamagedFilesKeepTheirSizeAndOnlyWholeFieldsChange) {
  // Group 1 ends 2000 bytes into its second record: its main number and the
  // numbers of additional entries 0..2 lie whole in the file, entry 3's is cut.
  ContactRecord full = WithNumber("1");
  for (QString& number : full.ExtraNumbers) number = "1";
  const QByteArray cut = Encode(WithNumber("1")) + Encode(full).left(2000);
  Write(1, cut);
  Write(2, {});
  const QByteArray tail = "not a record";
  Write(3, Group({{29, WithNumber("1")}}) + tail);

  // Eight changes: 2 in group 1's whole first record, 4 in its cut record (main number and entries
  // 0 to 2), and 2 in slot 29 of group 3; group 2 is empty and group 3's tail is not a record.
  EXPECT_EQ(ChangeNumbers(platform, dir.path(), "1", "2"), 2 + 4 + 2);
  ContactRecord changed = full;
  changed.MainEntry.Number = "2";
  for (int k = 0; k < 3; ++k) changed.ExtraNumbers[k] = "2";
  // The cut file keeps its length: nothing is appended to complete the second record.
  EXPECT_EQ(Read(1), Encode(WithNumber("2")) + Encode(changed).left(2000));
  EXPECT_EQ(Read(2), QByteArray());
  // The tail "not a record" stays byte for byte after the changed records.
  EXPECT_EQ(Read(3), Group({{29, WithNumber("2")}}) + tail);
}

TEST_F(GlobalChange, AFailedWriteEndsTheProgramWithTheStoresErrorAndKeepsEarlierGroups) {
  Write(0, Group({{0, WithNumber("1")}}, 1));  // short: written within the limit
  const QByteArray group5 = Group({{0, WithNumber("1")}});
  Write(5, group5);
  {
    // With files limited to the size of three records, group 0's one-record file can be written
    // and group 5's full file cannot.
    const test::FileSizeLimit fullDisk(3 * ContactRecord::kBytes);
    // The failed write ends the change by throwing ProgramEnded, after group 0 was already
    // rewritten.
    EXPECT_THROW(ChangeNumbers(platform, dir.path(), "1", "2"), test::ProgramEnded);
  }
  EXPECT_EQ(Read(0), Group({{0, WithNumber("2")}}, 1));
  // Group 5 keeps its earlier bytes, and the single message names its file.
  EXPECT_EQ(Read(5), group5);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains("Group5.dat"));
}

TEST(ChangesMadeMessage, HasABlankBeforeTheCountAndNoSingular) {
  // The blank before the count and the plural, kept even for 1 and 0, are asserted as they are.
  EXPECT_EQ(ChangesMadeMessage(3), " 3 changes made.");
  EXPECT_EQ(ChangesMadeMessage(1), " 1 changes made.");
  EXPECT_EQ(ChangesMadeMessage(0), " 0 changes made.");
}

}  // namespace
}  // namespace korrimo
