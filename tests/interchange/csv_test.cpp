#include "interchange/csv.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

TEST(Csv, SplitsQuotedFields) {
  struct Case {
    const char* what;
    QString text;
    std::vector<QStringList> records;
  };
  const Case cases[] = {
      {"plain", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"quoted comma", "\"x, y\",z", {{"x, y", "z"}}},
      {"quoted line break", "\"one\r\ntwo\",3\n4,5", {{"one\r\ntwo", "3"}, {"4", "5"}}},
      {"doubled quote", "\"say \"\"hi\"\"\",", {{"say \"hi\"", ""}}},
      {"empty lines skipped", "a\n\n\nb", {{"a"}, {"b"}}},
      {"unclosed quote runs to the end", "\"abc,d", {{"abc,d"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvRecords(c.text, ','), c.records) << c.what;
}

TEST(Csv, ReadsWebMailColumns) {
  const QByteArray google =
      "Given Name,Family Name,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,"
      "Notes,Group Membership\r\n"
      "Ann,Lee,Home,ann@example.org,Mobile,555 1 ::: 555 2,\"line 1\r\nline, 2\","
      "Friends ::: * myContacts\r\n";
  const CardFile file = ReadCsv(google);
  ASSERT_TRUE(file.error.isEmpty());
  ASSERT_EQ(file.cards.size(), 1u);
  const Card& card = file.cards[0];
  EXPECT_EQ(card.name, "Ann Lee");
  EXPECT_EQ(card.number, "555 1");
  EXPECT_EQ(card.email, "ann@example.org");
  EXPECT_EQ(card.notes, "line 1\nline, 2");
  EXPECT_EQ(card.category, "Friends");
  ASSERT_EQ(card.entries.size(), 1u);
  EXPECT_EQ(card.entries[0].number, "555 2");
  EXPECT_EQ(card.entries[0].name, "Phone 1 - Value");
}

TEST(Csv, ReadsSemicolonsAndWindows1252) {
  const CardFile file = ReadCsv("Name;Mobile Phone\nJos\xE9;123\n");
  ASSERT_EQ(file.cards.size(), 1u);
  EXPECT_EQ(file.cards[0].name, "José");
  EXPECT_EQ(file.cards[0].number, "123");
}

TEST(Csv, RefusesFilesWithoutContactColumns) {
  EXPECT_FALSE(ReadCsv("").error.isEmpty());
  EXPECT_FALSE(ReadCsv("foo,bar\n1,2\n").error.isEmpty());
  EXPECT_FALSE(ReadCsv("\x7F"
                       "ELF\x02\x01")
                   .error.isEmpty());
}

TEST(Csv, WrittenCardsReadBackTheSame) {
  Card ann{"Ann \"A\" Lee", "555", "ann@example.org", 0x000000FF, "a, b\nc", "Friends", {}};
  ann.entries = {{0, "Home", "1", "", std::nullopt}, {7, "", "", "x@y.z", 0x00FF00FF}};
  const Card bo{" Bo", "", "", std::nullopt, "", "", {}};
  const QByteArray written = WriteCsv({ann, bo});
  EXPECT_TRUE(written.startsWith("\xEF\xBB\xBFName,Telephone,E-mail,Notes,Categories,Colour,"));
  EXPECT_TRUE(written.contains("Entry 8 Colour\r\n"));
  const CardFile read = ReadCsv(written);
  ASSERT_EQ(read.cards.size(), 2u);
  EXPECT_EQ(read.cards[0], ann);
  EXPECT_EQ(read.cards[1].name, "Bo");
}

}  // namespace
}  // namespace korrimo
