#include "contacteditor/print_notes.h"

#include "contacteditor/add_no.h"
#include "store/group_files.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace korrimo {
namespace {

using test::FakePaper;
using test::FakePrinter;
using test::PrintedLine;
using test::PrintRecord;

// 100 twips a character on paper 4000 by 6000: portrait lines wrap past 20
// characters and pages end below 4800; landscape wraps past 40.
FakePaper SmallPaper() { return {{4000, 6000}, true, 100, 200}; }

PrintRecord Print(const QString& notes, PageOrientation orientation,
                  FakePaper paper = SmallPaper()) {
  PrintRecord record;
  FakePrinter printer(paper, record);
  PrintNotes(printer, notes, orientation);
  return record;
}

std::vector<PrintedLine> Lines(const QString& notes, PageOrientation orientation) {
  return Print(notes, orientation).lines;
}

constexpr auto kPortrait = PageOrientation::Portrait;
constexpr auto kLandscape = PageOrientation::Landscape;

TEST(PrintNotes, LinesAreBrokenWrappedAndPlacedAsTheNotesAsk) {
  const QString longWord(30, 'x');
  const struct {
    const char* what;
    QString notes;
    PageOrientation orientation;
    std::vector<PrintedLine> expected;
  } cases[] = {
      {"one character", "x", kPortrait, {{1, 1000, 1000, "x"}}},
      {"no blank and no break, however long",
       QString(300, 'y'),
       kPortrait,
       {{1, 1000, 1000, QString(300, 'y')}}},
      {"the break falls at the blank before the one that crossed the limit",
       "aaaa bbbb cccc dddd eeee ffff",
       kPortrait,
       {{1, 1000, 1000, "aaaa bbbb cccc dddd"}, {1, 1000, 1200, "eeee ffff"}}},
      {"landscape wraps later",
       "aaaa bbbb cccc dddd eeee ffff",
       kLandscape,
       {{1, 1000, 1000, "aaaa bbbb cccc dddd eeee ffff"}}},
      {"two blanks at a break leave one at the start of the next line",
       "aaaa bbbb cccc dddd  eeee",
       kPortrait,
       {{1, 1000, 1000, "aaaa bbbb cccc dddd"}, {1, 1000, 1200, " eeee"}}},
      {"a word wider than the limit stands alone",
       "aa " + longWord + " bb cc",
       kPortrait,
       {{1, 1000, 1000, "aa"}, {1, 1000, 1200, longWord}, {1, 1000, 1400, "bb cc"}}},
      {"the last word before a break is not measured",
       "aaaa bbbb cccc dddd eeee\nff",
       kPortrait,
       {{1, 1000, 1000, "aaaa bbbb cccc dddd eeee\r\n"}, {1, 1000, 1400, "ff"}}},
      {"a line break leaves one empty line",
       "a\nb",
       kPortrait,
       {{1, 1000, 1000, "a\r\n"}, {1, 1000, 1400, "b"}}},
      {"an empty line leaves two",
       "a\n\nb",
       kPortrait,
       {{1, 1000, 1000, "a\r\n\r\n"}, {1, 1000, 1600, "b"}}},
      {"breaks as the file keeps them count once",
       "a\r\n\r\nb",
       kPortrait,
       {{1, 1000, 1000, "a\r\n\r\n"}, {1, 1000, 1600, "b"}}},
      {"breaks at the end go with the last line",
       "a b\n\n",
       kPortrait,
       {{1, 1000, 1000, "a b\r\n\r\n"}}},
      {"only breaks print a page without visible text",
       "\n\n",
       kPortrait,
       {{1, 1000, 1000, "\r\n\r\n"}}},
      {"a long run of breaks passes the bottom and the next line starts a page",
       "a" + QString(30, '\n') + "b",
       kPortrait,
       {{1, 1000, 1000, "a" + QString(30, '\n').replace("\n", "\r\n")}, {2, 1000, 1000, "b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Lines(c.notes, c.orientation), c.expected);
  }
}

TEST(PrintNotes, APageTakesTheLinesThatStartAboveTheBottomLimit) {
  // Each numbered line with its break takes 400 twips: lines start at
  // 1000, 1400, ... 4600; the one that would start at 5000 opens page 2.
  QStringList numbers;
  std::vector<PrintedLine> expected;
  for (int n = 0; n < 12; ++n) {
    numbers << QString::number(n);
    const int onPage = n < 10 ? n : n - 10;
    expected.push_back(
        {n < 10 ? 1 : 2, 1000, 1000 + 400.0 * onPage, QString::number(n) + (n < 11 ? "\r\n" : "")});
  }
  EXPECT_EQ(Lines(numbers.join('\n'), kPortrait), expected);
}

TEST(PrintNotes, SetsTheFontAndOrientationAndEndsTheDocumentOnce) {
  for (PageOrientation o : {kPortrait, kLandscape}) {
    const PrintRecord record = Print("a b c", o);
    EXPECT_EQ(record.fontName, "MM Sans Serif");
    EXPECT_EQ(record.fontSize, 12);
    EXPECT_EQ(record.orientation, o);
    EXPECT_EQ(record.pages, 1);
    EXPECT_EQ(record.ended, 1);
  }
}

TEST(PrintNotes, EmptyNotesOrPaperThatCannotBeMeasuredPrintNothing) {
  const PrintRecord empty = Print("", kPortrait);
  EXPECT_EQ(empty.fontName, "");
  EXPECT_FALSE(empty.orientation.has_value());

  FakePaper unreadable = SmallPaper();
  unreadable.widthReadable = false;
  const PrintRecord unmeasured = Print("some notes", kLandscape, unreadable);
  EXPECT_EQ(unmeasured.orientation, kLandscape);

  for (const PrintRecord* r : {&empty, &unmeasured}) {
    EXPECT_TRUE(r->lines.empty());
    EXPECT_EQ(r->pages, 0);
    EXPECT_EQ(r->ended, 0);
  }
}

TEST(PrintNotes, TheLeftHalfOfTheButtonIsPortraitAndFromItsMiddleOnLandscape) {
  const struct {
    double x;
    double width;
    PageOrientation expected;
  } cases[] = {{0, 1300, kPortrait},     {649, 1300, kPortrait}, {650, 1300, kLandscape},
               {1299, 1300, kLandscape}, {639, 1280, kPortrait}, {640, 1280, kLandscape}};
  for (const auto& c : cases) {
    EXPECT_EQ(ClickedHalf(c.x, c.width), c.expected) << c.x << " of " << c.width;
  }
}

// The contact editor's print button, on the fake system.
class PrintButton : public ::testing::Test {
 protected:
  PrintButton() {
    state.DataFolder = data.path();
    state.ColumnGroups = {1, 2, 3};
    state.EditTarget = {1, 0};
    platform.paper = SmallPaper();
    const EditorLinks links{[](const QString&) {}, [](const QString&) {}, [] {},
                            [](int, int, const QString&, std::int32_t, const QString&) {}};
    editor = std::make_unique<AddNo>(state, "Ann", "", "", links);
    editor->show();
    button = editor->findChild<QPushButton*>("PrintBtn");
    notes = editor->findChild<QPlainTextEdit*>("Text1(0)");
  }

  // A release at `x` pixels from the button's left edge.
  void Release(int x, Qt::MouseButton mouseButton = Qt::LeftButton) {
    QTest::mouseRelease(button, mouseButton, {}, QPoint(x, button->height() / 2));
  }

  test::FakePlatform platform;
  test::TempFolder data;
  State state{platform};
  std::unique_ptr<AddNo> editor;
  QPushButton* button = nullptr;
  QPlainTextEdit* notes = nullptr;
};

TEST_F(PrintButton, AnyButtonReleasedOverItPrintsTheVisibleNotesInItsHalfsOrientation) {
  platform.hasPrinter = true;
  notes->setPlainText("aaaa bbbb cccc dddd eeee ffff\nlast");
  const int middle = button->width() / 2;
  const struct {
    int x;
    Qt::MouseButton mouseButton;
    PageOrientation expected;
    std::size_t lines;
  } cases[] = {{middle - 2, Qt::LeftButton, kPortrait, 3},
               {middle + 2, Qt::RightButton, kLandscape, 2},
               {1, Qt::MiddleButton, kPortrait, 3}};
  for (const auto& c : cases) {
    platform.printed = {};
    notes->setFocus();
    Release(c.x, c.mouseButton);
    EXPECT_EQ(platform.printed.orientation, c.expected) << c.x;
    EXPECT_EQ(platform.printed.lines.size(), c.lines) << c.x;
    EXPECT_EQ(platform.printed.lines.back().text, "last");
    EXPECT_EQ(editor->focusWidget(), editor->findChild<QWidget*>("Holdfocus"));
  }
}

TEST_F(PrintButton, ThePointerIsBusyWhileTheDocumentIsBuilt) {
  platform.hasPrinter = true;
  notes->setPlainText("one\ntwo");
  std::vector<Qt::CursorShape> shapes;
  platform.printed.onLine = [&] { shapes.push_back(editor->cursor().shape()); };
  Release(1);
  EXPECT_EQ(shapes, std::vector<Qt::CursorShape>(2, Qt::WaitCursor));
  EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PrintButton, NothingIsPrintedOrShownWithoutAPrinterOrNotesOrOutsideTheButton) {
  notes->setPlainText("notes");
  Release(1);  // no default printer
  platform.hasPrinter = true;
  Release(button->width() + 5);
  notes->clear();
  Release(1);
  EXPECT_TRUE(platform.printed.lines.empty());
  EXPECT_EQ(platform.printed.fontName, "");
  EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace korrimo
