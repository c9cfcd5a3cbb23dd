/*
 * Exercises the main window's three columns of 30 slots, each showing one group read from the
 * fixture's data folder through Window(). Covers blank files created for an empty folder, header
 * and slot styling with fallbacks, plain-text display, a slot change spreading to every column of
 * its group, column groups saved per data set, and the small-font layout's row offsets.
 */
#include "mainwindow/main_window_fixture.h"

#include "store/settings.h"
#include "ui/colour.h"

#include <vector>

namespace korrimo {
namespace {

using ColumnsTest = test::MainWindowFixture;

// The background is read from the palette's Window role, where the styling is checked.
QColor Back(const QWidget* w) { return w->palette().color(QPalette::Window); }

TEST_F(ColumnsTest, AnEmptyFolderGetsBlankFilesAndUntitledGroups) {
  state.ColumnGroups = {4, 5, 6};
  Window();
  // Missing files are created at exact sizes, one group file for each distinct group shown.
  EXPECT_EQ(dir.size("Groupnames.dat"), 6800);
  for (const char* name : {"Group4.dat", "Group5.dat", "Group6.dat"})
    EXPECT_EQ(dir.size(name), 143520);
  for (int c = 1; c <= 3; ++c) {
    QLabel* head = Label(QStringLiteral("Pal%1Head").arg(c));
    EXPECT_EQ(head->text(), "Untitled Group");
    EXPECT_EQ(Back(head), QColor(Qt::white));
    EXPECT_FALSE(head->font().bold());
    EXPECT_FALSE(head->font().italic());
    for (int s = 0; s < 30; ++s) {
      EXPECT_EQ(Slot(c, s)->text(), "");
      EXPECT_EQ(Back(Slot(c, s)), QColor(Qt::white));
    }
  }
  const SettingsRecord saved = DecodeSettings(dir.read("Dial.ini"));
  // The private data set saves the chosen groups, while the common set's entry keeps {0, 1, 2}.
  EXPECT_EQ(saved.PrivateColumnGroups, (std::array<std::int16_t, 3>{4, 5, 6}));
  EXPECT_EQ(saved.CommonColumnGroups, (std::array<std::int16_t, 3>{0, 1, 2}));
}

TEST_F(ColumnsTest, HeadersAndSlotsShowTheirStyleWithPaletteFallbacks) {
  // The padded name is shown trimmed, and a colour outside the palette falls back to magenta. Only
  // Bold 1 makes text bold, and a name of spaces becomes "Untitled Group".
  EXPECT_TRUE(WriteGroupStyle(dir.path(), 0, {"   Family  ", 2, 1, 0x00123456}));
  EXPECT_TRUE(WriteGroupStyle(dir.path(), 1, {"Work", 1, 0, 0x00C0FFC0}));
  EXPECT_TRUE(WriteGroupStyle(dir.path(), 2, {"      ", 1, 1, kWhite}));
  PutContact(0, 0, {0x00123456, "Odd colour", "1", ""});
  PutContact(0, 1, {0x000000FF, "Red", "", "r@x"});
  PutContact(0, 2, {kWhite, "", "555", "hidden@x"});
  Window();
  EXPECT_EQ(Label("Pal1Head")->text(), "Family");
  EXPECT_EQ(Back(Label("Pal1Head")), FromBgr(kMagenta));
  EXPECT_FALSE(Label("Pal1Head")->font().bold());  // Bold 2 is not bold
  EXPECT_TRUE(Label("Pal1Head")->font().italic());
  EXPECT_TRUE(Label("Pal2Head")->font().bold());
  EXPECT_EQ(Back(Label("Pal2Head")), FromBgr(0x00C0FFC0));
  EXPECT_EQ(Label("Pal3Head")->text(), "Untitled Group");
  EXPECT_EQ(Back(Slot(1, 0)), QColor(Qt::white));
  // Colours are stored as BGR: 0x000000FF reads as red 255, 0, 0.
  EXPECT_EQ(Back(Slot(1, 1)), QColor(255, 0, 0));
  EXPECT_EQ(Slot(1, 2)->text(), "");  // a blank name is an empty slot...
  Window().Hover(Column(1), 2);
  EXPECT_EQ(Label("CPhone")->text(), "555");  // ...whose tag still previews
  EXPECT_EQ(Label("CEmail")->text(), "hidden@x");
}

TEST_F(ColumnsTest, NamesAndNotesAreShownAsTheirCharactersNeverAsMarkup) {
  EXPECT_TRUE(WriteGroupStyle(dir.path(), 0, {"<u>Family</u>", 0, 0, kWhite}));
  PutContact(0, 0, {kWhite, "<b>Ann</b>", "<i>1</i>", "<a href=x>a@x</a>"});
  dir.write("Group0.0", "<h1>notes</h1>");
  Window().Hover(Column(1), 0);
  const std::pair<const char*, const char*> shown[] = {
      {"Pal1Head", "<u>Family</u>"}, {"Pal1(0)", "<b>Ann</b>"},       {"CName", "<b>Ann</b>"},
      {"CPhone", "<i>1</i>"},        {"CEmail", "<a href=x>a@x</a>"}, {"CNote", "<h1>notes</h1>"},
  };
  for (const auto& [name, text] : shown) EXPECT_EQ(Label(name)->text(), text) << name;
  const auto labels = Window().findChildren<QLabel*>();
  // More than 90 labels means the 90 slots plus the headers and preview labels are all checked.
  ASSERT_GT(labels.size(), 90);
  for (const QLabel* label : labels) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
  }
}

// Columns 1 and 3 both show group 0, so an update made through column 1 also reaches column 3.
// Column 2 (group 3) and the neighbouring slot 5 stay empty.
TEST_F(ColumnsTest, AChangeToASlotShowsInEveryColumnOfItsGroup) {
  state.ColumnGroups = {0, 3, 0};
  PutContact(0, 4, {kWhite, "Old", "1", ""});
  Window().UpdateSlot(Column(1), 4, "New", 0x000000FF, SlotTag("2", "n@x"));
  for (int c : {1, 3}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(Slot(c, 4)->text(), "New");
    EXPECT_EQ(Back(Slot(c, 4)), QColor(255, 0, 0));
    Window().Hover(Column(c), 4);
    EXPECT_EQ(Label("CPhone")->text(), "2");
    EXPECT_EQ(Label("CEmail")->text(), "n@x");
  }
  EXPECT_EQ(Slot(2, 4)->text(), "");
  EXPECT_EQ(Slot(1, 5)->text(), "");
}

TEST(ColumnsShowingGroupOf, NamesEveryColumnOfTheSameGroup) {
  const struct {
    std::array<int, 3> groups;
    Column column;
    std::vector<Column> columns;
  } cases[] = {
      {{4, 5, 6}, Column(2), {Column(2)}},
      {{0, 0, 0}, Column(3), {Column(1), Column(2), Column(3)}},
      {{7, 1, 7}, Column(1), {Column(1), Column(3)}},
      {{7, 1, 7}, Column(2), {Column(2)}},
  };
  // Columns holding the same group number are listed in order, always including the given column.
  for (const auto& c : cases) EXPECT_EQ(ColumnsShowingGroupOf(c.groups, c.column), c.columns);
}

TEST_F(ColumnsTest, TheCommonDataSetStoresItsOwnColumnGroups) {
  state.settings.DataLocation = 1;
  state.ColumnGroups = {7, 8, 9};
  Window();
  const SettingsRecord saved = DecodeSettings(dir.read("Dial.ini"));
  EXPECT_EQ(saved.CommonColumnGroups, (std::array<std::int16_t, 3>{7, 8, 9}));
  EXPECT_EQ(saved.PrivateColumnGroups, (std::array<std::int16_t, 3>{0, 1, 2}));
}

// At 15 twips per pixel, the designed top is (432 + 252 × row) / 15, rounded. Rows 0–1 move up 2
// pixels, rows 2–6 up 1, rows 7–11 not at all, and each later block of five moves down one more.
// For example, row 12 is designed at 3456 / 15 = 230.4, rounded to 230, and is expected at 231.
TEST_F(ColumnsTest, SmallFontLayoutSetsTheSlotsOffInBlocksOfFive) {
  platform.twipsPerPixel = 15;
  Window().ApplySmallFontLayout();
  const std::pair<int, int> moves[] = {{0, -2}, {1, -2}, {2, -1}, {6, -1}, {7, 0}, {11, 0},
                                       {12, 1}, {17, 2}, {22, 3}, {27, 4}, {29, 4}};
  for (const auto& [row, pixels] : moves) {
    const int designed = int(std::lround((432 + 252 * row) / 15.0));
    EXPECT_EQ(Slot(2, row)->y(), designed + pixels) << row;
  }
}

}  // namespace
}  // namespace korrimo
