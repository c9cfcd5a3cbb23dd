/*
 * Tests how the find box matches names and how it walks through groups. NameMatcher compares
 * lowercased text with a whole blank-padded name field, and PointerOnName places the pointer on a
 * hit. The FindCursorTest cases drive OpenFind, FindNext, RestartFind and CancelFind over one
 * State. They check its find cursor and the group that column 3 shows.
 */
#include "mainwindow/find_rules.h"

#include "store/group_files.h"
#include "store/text_field.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using namespace Qt::StringLiterals;

// A name as its field in a group file: code page, blank-padded to 60 bytes.
QByteArray Field(const QString& name) {
  QByteArray field(kTextFieldBytes, ' ');
  PutTextField(field.data(), name);
  return field;
}

TEST(FindMatching, TheWholeNameFieldInLowerCase) {
  struct Case {
    QString text;
    QString name;
    bool matches;
  };
  const QString sixty(60, 'a');
  // The text may match anywhere in the 60-byte field, blanks included. So a trailing blank matches
  // only where the name ends or a blank follows, and a text longer than 60 characters never
  // matches.
  for (const Case& c : {
           Case{"ann", "Ann Lee", true},
           Case{"ann", "Joanne", true},
           Case{"ann", "JOHANN", true},
           Case{"ANN", "johann", true},
           Case{"ann ", "Ann Lee", true},
           Case{"ann ", "Johann", true},  // the field goes on in blanks
           Case{"ann ", "Joanne", false},
           Case{"lee  ", "Ann Lee", true},
           Case{"bob", "Ann Lee", false},
           Case{u"jö"_s, u"JÖRG"_s, true},
           Case{u"œ"_s, u"ŒUVRE"_s, true},  // a letter of the code page's extra range
           Case{sixty, sixty, true},
           Case{sixty + 'a', sixty, false},
           Case{QString(61, ' ').append('x'), "", false},
       }) {
    EXPECT_EQ(NameMatcher(c.text).Matches(Field(c.name)), c.matches)
        << c.text.toStdString() << " in " << c.name.toStdString();
  }
  // Bytes missing from a cut file are blanks.
  EXPECT_TRUE(NameMatcher("ann ").Matches("Johann"));
  EXPECT_FALSE(NameMatcher("ann ").Matches("Joanne"));
}

TEST(FindPointer, TwelveHundredTwipsRightAndFiftyBelowTheNamesTopLeft) {
  // inside of the window at (300, 450) px = (4500, 6750) twips at 15 per pixel
  EXPECT_EQ(PointerOnName({4500, 6750}, {72, 468}, Twips(15, 15)), QPoint(385, 485));
  // The position is summed in twips and then turned into pixels. (4500 + 72 + 1200) / 15 = 384.8
  // gives 385, and (2000 + 300 + 50) / 12 = 195.8 gives 196.
  EXPECT_EQ(PointerOnName({1000, 2000}, {100, 300}, Twips(10, 12)), QPoint(230, 196));
}

class FindCursorTest : public ::testing::Test {
 protected:
  FindCursorTest() {
    state.DataFolder = dir.path();
    state.ColumnGroups = {0, 1, 2};
    // Each of these groups gets a file here.
    // GroupsWithoutAFileAndTheShownGroupsAreNotSearchedAgain checks that the search adds none for
    // any other group.
    for (int g : {0, 1, 2, 20, 50, 99}) EXPECT_TRUE(ReadGroup(dir.path(), g));
  }
  void Put(int group, int slot, const QString& name) {
    ContactRecord r;
    r.MainEntry.Name = name;
    EXPECT_TRUE(WriteContact(dir.path(), group, slot, r));
  }
  FindResult Next(const QString& text = "johann") { return FindNext(state, text); }
  static void ExpectHit(const FindResult& r, int column, int slot, bool loadColumn3) {
    EXPECT_EQ(r.kind, FindResult::Kind::Hit);
    EXPECT_EQ(r.column, Column(column));
    EXPECT_EQ(r.slot, slot);
    EXPECT_EQ(r.loadColumn3, loadColumn3);
  }

  test::TempFolder dir;
  test::FakePlatform platform;
  State state{platform};
};

TEST_F(FindCursorTest, ShownColumnsFirstThenOtherGroupsThenComplete) {
  Put(1, 3, "Johann Bach");
  Put(50, 7, "JOHANN Strauss");
  OpenFind(state);
  ExpectHit(Next(), 2, 3, false);
  EXPECT_EQ(state.ColumnGroups[2], 2);
  // Group 50 is in none of the shown columns, so the hit loads it into column 3. The cursor then
  // points one past the hit, at slot 8 of group 50 in phase 4.
  ExpectHit(Next(), 3, 7, true);
  EXPECT_EQ(state.ColumnGroups[2], 50);
  EXPECT_EQ(state.find.phase, 4);
  EXPECT_EQ(state.find.nextGroup, 50);
  EXPECT_EQ(state.find.nextSlot, 8);
  EXPECT_EQ(Next().kind, FindResult::Kind::Complete);
  EXPECT_EQ(state.find.skipEnter, 1);
  // RestartFind puts the home group back in column 3, and the cursor starts again from the first
  // column.
  RestartFind(state);
  EXPECT_EQ(state.ColumnGroups[2], 2);
  // The next search starts again with column 1.
  ExpectHit(Next(), 2, 3, false);
}

TEST_F(FindCursorTest, AHitInTheLastSlotGoesOnWithTheNextColumn) {
  Put(0, 29, "Johann");
  Put(1, 0, "Johann");
  Put(20, 29, "Johann");
  Put(50, 0, "Johann");
  OpenFind(state);
  ExpectHit(Next(), 1, 29, false);
  // A hit in slot 29 moves the cursor to slot 0 of the next phase, not to a slot past the end.
  EXPECT_EQ(state.find.phase, 2);
  EXPECT_EQ(state.find.nextSlot, 0);
  ExpectHit(Next(), 2, 0, false);
  ExpectHit(Next(), 3, 29, true);
  EXPECT_EQ(state.ColumnGroups[2], 20);
  // After a hit in group 20's last slot, the cursor moves on to group 21.
  EXPECT_EQ(state.find.nextGroup, 21);
  ExpectHit(Next(), 3, 0, true);
  EXPECT_EQ(state.ColumnGroups[2], 50);
}

TEST_F(FindCursorTest, GroupsWithoutAFileAndTheShownGroupsAreNotSearchedAgain) {
  Put(2, 5, "Johann");  // column 3's own group: found once, in column 3
  OpenFind(state);
  // Group 2 is hit as column 3's own group, without loading it. It is skipped in the pass over the
  // other groups, so the next search completes.
  ExpectHit(Next(), 3, 5, false);
  EXPECT_EQ(Next().kind, FindResult::Kind::Complete);
  for (int g = 0; g < kGroupCount; ++g) {
    const bool had = g <= 2 || g == 20 || g == 50 || g == 99;
    EXPECT_EQ(dir.exists(QStringLiteral("Group%1.dat").arg(g)), had) << g;
  }
}

TEST_F(FindCursorTest, ABlankTextIsIgnoredAndALongTextFindsNothing) {
  Put(50, 0, QString(60, 'j'));
  OpenFind(state);
  const FindState before = state.find;
  EXPECT_EQ(Next("  ").kind, FindResult::Kind::Ignored);
  EXPECT_EQ(Next("").kind, FindResult::Kind::Ignored);
  EXPECT_EQ(state.find.phase, before.phase);
  EXPECT_EQ(state.find.skipEnter, 0);
  // 61 characters are longer than the field, so the search completes without a hit. 60 capital J
  // still match the stored 60 j.
  EXPECT_EQ(Next(QString(61, 'j')).kind, FindResult::Kind::Complete);
  RestartFind(state);
  ExpectHit(Next(QString(60, 'J')), 3, 0, true);
}

TEST_F(FindCursorTest, OpeningTakesColumnThreesGroupAsHomeAndCancelGivesItBack) {
  state.ColumnGroups = {0, 1, 99};
  Put(50, 0, "Johann");
  OpenFind(state);
  EXPECT_EQ(state.find.active, 1);
  EXPECT_EQ(state.find.homeGroup, 99);
  ExpectHit(Next(), 3, 0, true);
  CancelFind(state);
  EXPECT_EQ(state.find.active, 0);
  EXPECT_EQ(state.ColumnGroups[2], 99);
}

}  // namespace
}  // namespace korrimo
