/*
 * Tests TwipsLayout, which turns rectangles given in twips into pixel geometry and sets control
 * defaults, and ColourGrid, which shows fifteen palette options. The grid tests check the options'
 * names and places, selection by colour value, and which choices get reported. The fixture builds
 * the grid from five-by-three twip cells, registers an OnChosen callback and then shows the
 * window.
 */
#include "ui/colour_grid.h"
#include "ui/twips_layout.h"

#include "store/palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace korrimo {
namespace {

TEST(TwipsLayout, PlacesControlsFromTwipsAtTheScreensScale) {
  QWidget window;
  const TwipsLayout at96(Twips(15, 15));
  const TwipsLayout at120(Twips(12, 12));
  // At 15 twips a pixel, each value is divided and rounded to nearest: 36→2, 72→5 (4.8), 2676→178
  // (178.4), 8100→540.
  EXPECT_EQ(at96.Frame(&window, "F", QRect(36, 72, 2676, 8100))->geometry(), QRect(2, 5, 178, 540));
  // At 12 twips a pixel the divisions are exact: 1200/12=100 and 300/12=25.
  EXPECT_EQ(at120.Button(&window, "B", "OK", QRect(36, 72, 1200, 300))->geometry(),
            QRect(3, 6, 100, 25));
  QLineEdit* box = at96.TextBox(&window, "T", QRect(0, 0, 1500, 300), 25);
  EXPECT_EQ(box->maxLength(), 25);
  EXPECT_EQ(box->objectName(), "T");
}

TEST(TwipsLayout, BoxLabelsAreFramedPlainText) {
  QWidget window;
  QLabel* label =
      TwipsLayout(Twips(15, 15)).BoxLabel(&window, "L", QRect(0, 0, 1500, 240), "<b>Ann</b>");
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), "<b>Ann</b>");
  EXPECT_EQ(label->frameShape(), QFrame::Box);
}

TEST(TwipsLayout, ButtonsNeverTakeTheFocusOrActAsDefault) {
  QWidget window;
  QPushButton* button = TwipsLayout(Twips(15, 15)).Button(&window, "OKBtn", "OK", QRect());
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(button->autoDefault());
}

class ColourGridTest : public ::testing::Test {
 protected:
  static std::array<QPoint, 15> Cells() {
    std::array<QPoint, 15> cells;
    // Five columns 540 twips apart and three rows 360 apart; cell 7 is (72+1080, 6120+360) =
    // (1152, 6480).
    for (int i = 0; i < 15; ++i) cells[i] = QPoint(72 + 540 * (i % 5), 6120 + 360 * (i / 5));
    return cells;
  }
  ColourGridTest() {
    // Registered before any click, so chosen records each reported index in order.
    grid.OnChosen([this](int index) { chosen.push_back(index); });
    window.show();
  }
  QWidget window;
  std::array<QPoint, 15> cells = Cells();
  ColourGrid grid{&window, TwipsLayout(Twips(15, 15)), cells, QSize(450, 336)};
  std::vector<int> chosen;
};

TEST_F(ColourGridTest, NamedAndPlacedOptions) {
  for (int i = 0; i < 15; ++i) {
    auto* option = window.findChild<QPushButton*>(QStringLiteral("ColorOption(%1)").arg(i));
    ASSERT_EQ(option, grid.Option(i));
    // QPoint division rounds, so cell 7 lands at (77, 432); the 450×336 size becomes 30×22.
    EXPECT_EQ(option->geometry(), QRect(cells[i] / 15, QSize(30, 22)));
  }
}

TEST_F(ColourGridTest, SelectTakesThePaletteColourOrNone) {
  EXPECT_EQ(grid.Chosen(), std::nullopt);
  grid.Select(0x0000FF00);
  // The test requires 0x0000FF00 to be the palette entry at index 11.
  EXPECT_TRUE(grid.Option(11)->isChecked());
  EXPECT_EQ(grid.Chosen(), 0x0000FF00);
  // A value not in the palette clears every option instead of keeping the earlier one.
  grid.Select(0x00123456);
  EXPECT_EQ(grid.Chosen(), std::nullopt);
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(grid.Option(i)->isChecked());
  EXPECT_TRUE(chosen.empty());  // only the user's clicks are reported
}

TEST_F(ColourGridTest, AClickPutsOneOptionDownAndReportsIt) {
  QTest::mouseClick(grid.Option(3), Qt::LeftButton);
  QTest::mouseClick(grid.Option(14), Qt::LeftButton);
  EXPECT_EQ(chosen, (std::vector<int>{3, 14}));
  // Options are exclusive: pressing 14 releases 3, and Chosen gives the palette value at 14.
  EXPECT_FALSE(grid.Option(3)->isChecked());
  EXPECT_EQ(grid.Chosen(), HighlightPalette[14]);
}

}  // namespace
}  // namespace korrimo
