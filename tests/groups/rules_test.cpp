/*
 * Checks the rules behind the group picker and the group style dialog without any widgets. They
 * cover the caption and help text, which groups the other two columns already show, which items
 * read Untitled Group, where numbers and items sit on the page, and how a typed name, flags and
 * colour become the stored style and its header caption.
 */
#include "groups/group_style.h"
#include "groups/picker_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace korrimo {
namespace {

TEST(PickerRules, TheCaptionNamesTheColumn) {
  EXPECT_EQ(PickerCaption(Column(2)), " Korrimo - Choose group for column 2");
}

TEST(PickerRules, TheTwoOtherColumnsGroupsAreTaken) {
  const std::array<int, 3> shown = {0, 5, 9};
  // Column(n) counts from one; the result holds the other two columns' groups in column order.
  EXPECT_EQ(TakenGroups(shown, Column(1)), (std::array{5, 9}));
  EXPECT_EQ(TakenGroups(shown, Column(2)), (std::array{0, 9}));
  EXPECT_EQ(TakenGroups(shown, Column(3)), (std::array{0, 5}));
}

TEST(PickerRules, TheHelpLineFitsTheItem) {
  struct Case {
    const char* text;
    bool taken;
    const char* help;
  };
  // An empty item gets no drag hint. A taken item gets the already-displayed line whatever its
  // text.
  for (const Case& c :
       {Case{"", false, "Click to select"}, Case{"Family", false, "Click to select - Drag to move"},
        Case{"Family", true, "Already displayed in another column. - Drag to move."},
        Case{"Untitled Group", true, "Already displayed in another column. - Drag to move."}}) {
    EXPECT_EQ(PickerHelp(c.text, c.taken), c.help) << c.text << c.taken;
  }
}

TEST(PickerRules, OnlyShownGroupsWithoutANameReadUntitled) {
  std::vector<GroupStyleRecord> styles(kGroupCount);
  styles[7] = {"  Work", 1, 1, 0x000000FF};
  // Only groups 0, 7 and 9 are shown. Shown groups with an empty name read Untitled Group in
  // kWhite, while group 8 is nameless too but, not being shown, stays a default item.
  const auto items = PickerItems(
      std::span<const GroupStyleRecord, kGroupCount>(styles.data(), kGroupCount), {0, 7, 9});
  EXPECT_EQ(items[0], (PickerItem{"Untitled Group", kWhite, false, false}));
  EXPECT_EQ(items[7], (PickerItem{"  Work", 0x000000FF, true, true}));
  EXPECT_EQ(items[9].text, "Untitled Group");
  EXPECT_EQ(items[8], PickerItem{});
}

TEST(PickerRules, FourColumnsOfTwentyFiveFromTopToBottom) {
  // Index i sits in column i / 25 and row i % 25, with rows 300 apart from y 60. Item 76 is column
  // 3, row 1, so its y is 360; number 99 is row 24, so its y is 7260.
  EXPECT_EQ(NumberPlace(0), QRect(72, 60, 372, 288));
  EXPECT_EQ(NumberPlace(25), QRect(3048, 60, 348, 288));
  EXPECT_EQ(NumberPlace(99), QRect(8928, 7260, 372, 288));
  EXPECT_EQ(ItemPlace(24), QRect(492, 7260, 2448, 288));
  EXPECT_EQ(ItemPlace(50), QRect(6372, 60, 2448, 288));
  EXPECT_EQ(ItemPlace(76), QRect(9348, 360, 2448, 288));
  EXPECT_EQ(PointerPlace(3), QRect(2364, 900, 576, 384));
}

TEST(GroupStyle, AHeaderLookBecomesTheEditedStyle) {
  // The bool bold and italic arguments become the record's 1 and 0.
  EXPECT_EQ(HeaderStyle("Untitled Group", 0x00123456, true, false),
            (GroupStyleRecord{"Untitled Group", 1, 0, 0x00123456}));
  EXPECT_EQ(HeaderStyle("Friends", kWhite, false, true),
            (GroupStyleRecord{"Friends", 0, 1, kWhite}));
}

TEST(GroupStyle, OkKeepsLeadingBlanksAndAnUnchosenColour) {
  struct Case {
    const char* why;
    QString typed;
    std::optional<std::int32_t> chosen;
    GroupStyleRecord stored;
    QString header;
  };
  const GroupStyleRecord opened{"Old", 0, 0, 0x00123456};  // not a palette colour
  const QString sixty(60, u'x');
  const Case cases[] = {
      {"no colour chosen", "Work", std::nullopt, {"Work", 1, 0, 0x00123456}, "Work"},
      {"a colour chosen", "Work", 0x000000FF, {"Work", 1, 0, 0x000000FF}, "Work"},
      {"leading blanks", "   Work  ", std::nullopt, {"   Work", 1, 0, 0x00123456}, "Work"},
      {"sixty characters", sixty, std::nullopt, {sixty, 1, 0, 0x00123456}, sixty},
      {"empty", "", std::nullopt, {"", 1, 0, 0x00123456}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Bold is true and italic false in every round. Trailing blanks are cut but leading ones kept,
    // and a missing chosen colour keeps the opened one. HeaderCaption also drops the leading
    // blanks, so "   Work" heads the column as "Work".
    const GroupStyleRecord stored = AcceptedStyle(opened, c.typed, true, false, c.chosen);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(HeaderCaption(stored), c.header);
  }
}

}  // namespace
}  // namespace korrimo
