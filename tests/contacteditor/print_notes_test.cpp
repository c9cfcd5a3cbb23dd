/*
 * Tests of notes printing at four levels. The layout in PrintNotes is tested on a FakePrinter,
 * along with the orientation picked from the click position and the wording of printing trouble.
 * The editor's print button is tested driving the whole path on the fake platform. The layout
 * cases fix how lines wrap at blanks inside the printable width, how LF and CRLF breaks become
 * CRLF text plus extra height, where a page ends, and how form feeds open pages. The button tests
 * let events run with qWaitFor, because the document is laid out after the click, and they cover
 * the busy pointer, refusal of a second print, finishing on close and the trouble messages.
 */
#include "contacteditor/print_notes.h"

#include "contacteditor/contact_editor.h"
#include "store/group_files.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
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
FakePaper SmallPaper() { return {{4000, 6000}, true, 100, 200, {}}; }

// Each call builds a fresh record and printer, so cases never share output.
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

// Lines start at x 1000, y 1000. A wrapped line goes 200 lower, and a line ending in breaks goes
// 200 lower plus 200 for each break: after "a\n", b starts at 1400; after "a\n\n", at 1600. In
// portrait, "aaaa bbbb cccc dddd" is 19 characters, and adding " eeee" makes 24, past 20, so the
// line breaks at the blank before eeee. Thirty breaks after a push the next start to 1000 + 200 +
// 30 × 200 = 7200, below 4800, so b opens page 2.
TEST(PrintNotes, LinesAreBrokenWrappedAndPlacedAsTheNotesAsk) {
  // Thirty characters take 3000 twips, wider than the 2000 a portrait line allows.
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

TEST(PrintNotes, TheWrappingLimitAndTheBottomLimitAreThoseOfThePrintableArea) {
  // Paper 4000 by 6000 that the printer prints on 3000 by 4600 of (in
  // landscape 5000 by 2600): portrait lines wrap past 10 characters and
  // pages end below 3400; landscape lines wrap past 30, pages below 1400.
  FakePaper narrow = SmallPaper();
  // QMarginsF takes left, top, right, bottom: the area is 4000 - 300 - 700 = 3000 wide and 6000 -
  // 500 - 900 = 4600 high. Each limit is the area less a fixed amount: width less 2000 for
  // wrapping (3000 gives 10 characters of 100) and height less 1200 for the bottom (4600 gives
  // 3400).
  narrow.margins = QMarginsF(300, 500, 700, 900);
  const QString numbered = "0\n1\n2\n3\n4\n5\n6\n7\n8";
  const struct {
    const char* what;
    QString notes;
    PageOrientation orientation;
    std::vector<PrintedLine> expected;
  } cases[] = {
      {"portrait wraps within the area",
       "aaaa bbbb cccc dddd",
       kPortrait,
       {{1, 1000, 1000, "aaaa bbbb"}, {1, 1000, 1200, "cccc dddd"}}},
      {"a word after a hard break wraps within the area",
       "x\nZurich Zurich Zurich",
       kPortrait,
       {{1, 1000, 1000, "x\r\n"}, {1, 1000, 1400, "Zurich"}, {1, 1000, 1600, "Zurich Zurich"}}},
      {"landscape wraps within the turned area",
       "aaaa bbbb cccc dddd eeee ffff gggg hhhh",
       kLandscape,
       {{1, 1000, 1000, "aaaa bbbb cccc dddd eeee ffff"}, {1, 1000, 1200, "gggg hhhh"}}},
      {"a portrait page ends above the area's bottom",
       numbered,
       kPortrait,
       {{1, 1000, 1000, "0\r\n"},
        {1, 1000, 1400, "1\r\n"},
        {1, 1000, 1800, "2\r\n"},
        {1, 1000, 2200, "3\r\n"},
        {1, 1000, 2600, "4\r\n"},
        {1, 1000, 3000, "5\r\n"},
        {1, 1000, 3400, "6\r\n"},
        {2, 1000, 1000, "7\r\n"},
        {2, 1000, 1400, "8"}}},
      {"a landscape page ends above the area's bottom",
       "0\n1\n2",
       kLandscape,
       {{1, 1000, 1000, "0\r\n"}, {1, 1000, 1400, "1\r\n"}, {2, 1000, 1000, "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Print(c.notes, c.orientation, narrow).lines, c.expected);
  }
}

// A form feed ends its line and the page and prints no text. A trailing feed opens no page, and a
// feed right after a page that already overflowed adds no empty one. A lone feed prints nothing
// and counts no page, yet the document is still ended once.
TEST(PrintNotes, AFormFeedEndsItsLineAndThePage) {
  const struct {
    const char* what;
    QString notes;
    std::vector<PrintedLine> expected;
    int pages;
  } cases[] = {
      {"between words", "one\ftwo", {{1, 1000, 1000, "one"}, {2, 1000, 1000, "two"}}, 2},
      {"after a line break", "one\n\ftwo", {{1, 1000, 1000, "one\r\n"}, {2, 1000, 1000, "two"}}, 2},
      {"before a line break, which starts the new page",
       "one\f\ntwo",
       {{1, 1000, 1000, "one"}, {2, 1000, 1000, "\r\n"}, {2, 1000, 1400, "two"}},
       2},
      {"two in a row leave an empty page",
       "one\f\ftwo",
       {{1, 1000, 1000, "one"}, {3, 1000, 1000, "two"}},
       3},
      {"at the start the first page stays empty", "\fone", {{2, 1000, 1000, "one"}}, 2},
      {"at the end no page follows", "one\f", {{1, 1000, 1000, "one"}}, 1},
      {"alone nothing is printed", "\f", {}, 0},
      {"a full page is not followed by an empty one",
       "a" + QString(30, '\n') + "\fb",
       {{1, 1000, 1000, "a" + QString(30, '\n').replace("\n", "\r\n")}, {2, 1000, 1000, "b"}},
       2},
      {"the line before it is not measured",
       "aaaa bbbb cccc dddd eeee\fff",
       {{1, 1000, 1000, "aaaa bbbb cccc dddd eeee"}, {2, 1000, 1000, "ff"}},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintRecord record = Print(c.notes, kPortrait);
    EXPECT_EQ(record.lines, c.expected);
    EXPECT_EQ(record.pages, c.pages);
    EXPECT_EQ(record.ended, 1);
  }
}

// Both orientations set the same font and size, print one page and end the document exactly once.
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

// Empty notes stop before the font or the orientation is set. Paper whose width cannot be read
// stops after the orientation is set but before any page. Neither case ends a document.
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

// The split is at half the width: for 1300, 649 is portrait and 650 landscape; for 1280, 639 is
// portrait and 640 landscape.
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

// Each kind has its own sentence around the quoted name or path. Refused and Held add the system's
// lines after a blank line, one per line. A %1 in the name stays literal in the text.
TEST(PrintNotes, TroubleIsToldWithThePrintingSystemsOwnWords) {
  const struct {
    PrintTrouble trouble;
    QString expected;
  } cases[] = {
      {{PrintTrouble::Kind::NoAnswer, "/run/cups/cups.sock", {}},
       "The notes were not printed: the printing system at \"/run/cups/cups.sock\" did not "
       "answer."},
      {{PrintTrouble::Kind::Refused,
        "Office",
        {"Destination \"Office\" is not accepting jobs.", "No toner"}},
       "The notes were not printed: the printer \"Office\" did not take them.\n\n"
       "Destination \"Office\" is not accepting jobs.\nNo toner"},
      {{PrintTrouble::Kind::Held, "%1 Office", {"paused"}},
       "The printer \"%1 Office\" is stopped: the notes wait in its queue until it is started "
       "again.\n\npaused"},
      {{PrintTrouble::Kind::Missing, "/opt/k/korrimo-print.so: cannot open shared object file", {}},
       "The notes were not printed: a part of Korrimo is missing or damaged "
       "(/opt/k/korrimo-print.so: cannot open shared object file). Installing Korrimo again "
       "brings it back."},
  };
  for (const auto& c : cases) EXPECT_EQ(TroubleMessage(c.trouble), c.expected);
}

// Lets events run until `condition` holds, with a bound no loaded machine
// reaches by accident.
bool Eventually(const std::function<bool()>& condition) {
  return QTest::qWaitFor(condition, 60000);
}

// The contact editor's print button, on the fake system.
class PrintButton : public ::testing::Test {
 protected:
  // The links ignore every call; these tests watch only the fake platform.
  PrintButton() {
    state.DataFolder = data.path();
    state.ColumnGroups = {1, 2, 3};
    state.EditTarget = ListSlot::InColumn(Column(1), 0);
    // The fake platform prints on the same small paper as the layout tests, so the line counts
    // carry over.
    platform.paper = SmallPaper();
    const EditorLinks links{[](const QString&) {}, [](const QString&) {}, [] {},
                            [](Column, int, const QString&, std::int32_t, const QString&) {}};
    editor = std::make_unique<ContactEditor>(state, "Ann", "", "", links);
    editor->show();
    button = editor->findChild<QPushButton*>("PrintBtn");
    notes = editor->findChild<QPlainTextEdit*>("Text1(0)");
  }

  // A release at `x` pixels from the button's left edge.
  void Release(int x, Qt::MouseButton mouseButton = Qt::LeftButton) {
    // The point is centred vertically; only x picks the half.
    QTest::mouseRelease(button, mouseButton, {}, QPoint(x, button->height() / 2));
  }

  test::FakePlatform platform;
  test::TempFolder data;
  State state{platform};
  std::unique_ptr<ContactEditor> editor;
  QPushButton* button = nullptr;
  QPlainTextEdit* notes = nullptr;
};

// The right and middle buttons print too. The first notes line wraps into two in portrait, giving
// 3 lines, and stays whole in landscape, giving 2. Focus moves off the notes box onto Holdfocus
// afterwards.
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
    // The record is reset for each case, so ended == 1 waits for this case's document.
    platform.printed = {};
    notes->setFocus();
    Release(c.x, c.mouseButton);
    ASSERT_TRUE(Eventually([&] { return platform.printed.ended == 1; }));
    EXPECT_EQ(platform.printed.orientation, c.expected) << c.x;
    EXPECT_EQ(platform.printed.lines.size(), c.lines) << c.x;
    EXPECT_EQ(platform.printed.lines.back().text, "last");
    EXPECT_EQ(editor->focusWidget(), editor->findChild<QWidget*>("Holdfocus"));
  }
}

// onLine runs as each line reaches the printer and samples the cursor: both lines see the busy
// cursor, and the arrow is back once the document has ended.
TEST_F(PrintButton, ThePointerIsBusyWhileTheDocumentIsBuilt) {
  platform.hasPrinter = true;
  notes->setPlainText("one\ntwo");
  std::vector<Qt::CursorShape> shapes;
  platform.printed.onLine = [&] { shapes.push_back(editor->cursor().shape()); };
  Release(1);
  ASSERT_TRUE(Eventually([&] { return platform.printed.ended == 1; }));
  EXPECT_EQ(shapes, std::vector<Qt::CursorShape>(2, Qt::BusyCursor));
  EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PrintButton, PrintsTheNotesAsTheBoxHoldsThemNoBreakSpacesIncluded) {
  // A blank in place of the no-break space would wrap the line there.
  platform.hasPrinter = true;
  // 0x00A0 is the no-break space; the expected line is the text exactly as set.
  const QString text = QString(15, 'a') + QChar(0x00A0) + "bbbb cccc";
  notes->setPlainText(text);
  Release(1);
  ASSERT_TRUE(Eventually([&] { return platform.printed.ended == 1; }));
  EXPECT_EQ(platform.printed.lines, (std::vector<PrintedLine>{{1, 1000, 1000, text}}));
}

// Each line takes the printer 25 ms of the platform's clock, longer than a
// slice of the layout may last.
class SlowPrint : public PrintButton {
 protected:
  SlowPrint() {
    platform.hasPrinter = true;
    // Each line moves the fake clock 25 ms on.
    platform.printed.onLine = [this] { platform.ticks += 25; };
    notes->setPlainText("one\ntwo\nthree");
  }
  const std::vector<PrintedLine> expected{
      {1, 1000, 1000, "one\r\n"}, {1, 1000, 1400, "two\r\n"}, {1, 1000, 1800, "three"}};
};

TEST_F(SlowPrint, TheEditorTakesInputWhileTheDocumentIsLaidOut) {
  // A key pressed while the first line is printed reaches the notes box
  // before the second is.
  QString heldAtSecondLine;
  platform.printed.onLine = [&] {
    platform.ticks += 25;
    if (platform.printed.lines.empty()) {
      // The key event is posted, not sent, so it arrives only when the layout hands control back
      // to the event loop between lines.
      QCoreApplication::postEvent(notes,
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    } else if (platform.printed.lines.size() == 1) {
      heldAtSecondLine = notes->toPlainText();
    }
  };
  Release(1);
  // Nothing is printed by the time Release returns, because the layout runs afterwards from the
  // event loop.
  EXPECT_TRUE(platform.printed.lines.empty());
  ASSERT_TRUE(Eventually([&] { return platform.printed.ended == 1; }));
  EXPECT_TRUE(heldAtSecondLine.contains('x')) << heldAtSecondLine.toStdString();
  // The notes as they were at the click are printed.
  EXPECT_EQ(platform.printed.lines, expected);
  EXPECT_EQ(platform.printed.pages, 1);
}

// The second release arrives while the first document is still being laid out. It raises one
// alert, the first document still comes out whole, and the pointer ends as the arrow.
TEST_F(SlowPrint, AnotherPrintWhileOneIsLaidOutIsRefusedWithTheAlert) {
  Release(1);
  Release(1);
  EXPECT_EQ(platform.alertCount, 1);
  ASSERT_TRUE(Eventually([&] { return platform.printed.ended == 1; }));
  EXPECT_EQ(platform.printed.lines, expected);
  EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(SlowPrint, ClosingTheEditorFinishesTheDocumentFirst) {
  // The editor is closed after the first line, before the second slice.
  std::size_t linesAtClose = 0;
  int endedAfterClose = -1;
  platform.printed.onLine = [&] {
    platform.ticks += 25;
    if (!platform.printed.lines.empty()) return;
    // The close is queued, so it runs from the event loop between slices, as a user's close would.
    QMetaObject::invokeMethod(
        editor.get(),
        [&] {
          linesAtClose = platform.printed.lines.size();
          editor->close();
          // Read right after close returns, this shows that the document had already ended inside
          // close.
          endedAfterClose = platform.printed.ended;
        },
        Qt::QueuedConnection);
  };
  Release(1);
  ASSERT_TRUE(Eventually([&] { return endedAfterClose >= 0; }));
  EXPECT_EQ(linesAtClose, 1u);
  EXPECT_EQ(endedAfterClose, 1);
  EXPECT_EQ(platform.printed.ended, 1);
  EXPECT_EQ(platform.printed.lines, expected);
}

// Trouble can arise when the printer is looked up or when the document is handed over. Either way,
// exactly one warning message appears with TroubleMessage's text, and the pointer is back to the
// arrow.
TEST_F(PrintButton, PrinterTroubleIsToldInAMessage) {
  const PrintTrouble noAnswer{PrintTrouble::Kind::NoAnswer, "/run/cups/cups.sock", {}};
  const PrintTrouble refused{PrintTrouble::Kind::Refused,
                             "Office",
                             {"Destination \"Office\" is not accepting jobs.", "No toner"}};
  const PrintTrouble held{PrintTrouble::Kind::Held, "Office", {"Paused for maintenance"}};
  const struct {
    const char* what;
    std::optional<PrintTrouble> atLookup;
    std::optional<PrintTrouble> atHandOver;
    PrintTrouble told;
  } cases[] = {{"the scheduler does not answer", noAnswer, std::nullopt, noAnswer},
               {"the queue rejects the document", std::nullopt, refused, refused},
               {"the queue is stopped", std::nullopt, held, held}};
  platform.hasPrinter = true;
  notes->setPlainText("notes");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform.messages.clear();
    platform.printerTrouble = c.atLookup;
    platform.printed = {};
    // Trouble on hand-over comes through the print record, which is reset just before.
    platform.printed.trouble = c.atHandOver;
    Release(1);
    ASSERT_TRUE(Eventually([&] { return platform.messages.size() == std::size_t(1); }));
    EXPECT_EQ(platform.messages[0].title, " Korrimo");
    EXPECT_EQ(platform.messages[0].text, TroubleMessage(c.told));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
  }
}

// Three releases that must do nothing: one without a default printer, one 5 pixels past the
// button's right edge, and one with the notes box empty. No line, font or message is recorded.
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
