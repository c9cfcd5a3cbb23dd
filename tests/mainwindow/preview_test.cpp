/*
 * Checks what hovering over a contact slot in column 1 does: it places the dial and e-mail
 * buttons, highlights the slot and previews its name and notes. It also checks how releasing those
 * buttons or the slot asks for dialling, mailing or the editor. The fixture puts three contacts
 * into group 0, shows the window and spies on the dial and mail signals before any test runs.
 * Tests move the pointer with Hover and click with Release, then read widgets by object name and
 * the shared state.
 */
#include "mainwindow/main_window_fixture.h"

#include "store/notes.h"

#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

namespace korrimo {
namespace {

class PreviewTest : public test::MainWindowFixture {
 protected:
  PreviewTest() {
    platform.twipsPerPixel = 6;  // every designed place is a whole number of pixels
    // Slot 0 has both a number and an address, slot 1 a number only and slot 2 an address only;
    // these three cases decide which buttons show.
    PutContact(0, 0, {kWhite, "Both", "(555) 123-4567 ext. 9", "both@x.org"});
    PutContact(0, 1, {kWhite, "Number only", "1,,2", ""});
    PutContact(0, 2, {kWhite, "Mail only", "", "m@x.org"});
    Window().show();
    dialled = std::make_unique<QSignalSpy>(&Window(), &MainWindow::DialRequested);
    mailed = std::make_unique<QSignalSpy>(&Window(), &MainWindow::MailRequested);
  }
  QPoint TwipsOf(const QWidget* w) {
    const QRect r = Window().WidgetRectTwips(w);
    return r.topLeft();
  }
  void Release(QWidget* w) {
    // Clicks two pixels inside the widget's corner; processEvents lets queued events run before
    // the test checks the result.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
  }

  // The number or address that a spy heard last.
  static QString Last(const std::unique_ptr<QSignalSpy>& spy) {
    // Reads the first argument of the newest emission; an empty spy gives an empty string, so a
    // missing signal fails the comparison instead of crashing.
    return spy->empty() ? QString() : spy->last().at(0).toString();
  }

  std::unique_ptr<QSignalSpy> dialled;
  std::unique_ptr<QSignalSpy> mailed;
};

TEST_F(PreviewTest, ButtonsCoverTheRightEndOfTheName) {
  Window().Hover(Column(1), 0);
  // At 6 twips a pixel, 2028, 498 is pixel 338, 83, and the dial button at 1416 sits 612 twips
  // (102 pixels) left of the e-mail button.
  EXPECT_EQ(TwipsOf(Button("EmailButton")), QPoint(2028, 498));
  EXPECT_EQ(TwipsOf(Button("DialButton")), QPoint(1416, 498));
  Window().Hover(Column(1), 1);
  EXPECT_TRUE(Button("EmailButton")->isHidden());
  // Without an address the dial button takes the e-mail button's place at 2028, one row lower:
  // each slot is 252 twips, 42 pixels.
  EXPECT_EQ(TwipsOf(Button("DialButton")), QPoint(2028, 498 + 252));
  Window().Hover(Column(1), 2);
  EXPECT_TRUE(Button("DialButton")->isHidden());
  EXPECT_FALSE(Button("EmailButton")->isHidden());
  // An empty slot shows neither button, clears the highlight and puts the general hint in the
  // panel.
  Window().Hover(Column(1), 3);  // empty slot
  EXPECT_TRUE(Button("DialButton")->isHidden());
  EXPECT_TRUE(Button("EmailButton")->isHidden());
  EXPECT_EQ(state.highlight.slot, ListSlot{});
  EXPECT_EQ(Label("HelpLabel(1)")->text(), "Click to add or edit a contact.\n\n");
}

TEST_F(PreviewTest, HoverHighlightsAndPreviewsAndGivesTheColourBack) {
  PutContact(0, 4, {0x0080FF80, "Green", "12", ""});
  // The notes are stored with CRLF and the preview shows them with plain newlines.
  dir.write("Group0.4", "first line\r\nsecond");
  resident.reset();
  Window().Hover(Column(1), 4);
  // While hovered, the slot is painted in the highlight colour and its own colour is kept in
  // state.highlight so it can be given back.
  EXPECT_EQ(state.highlight.slot, ListSlot::InColumn(Column(1), 4));
  EXPECT_EQ(state.highlight.colour, 0x0080FF80);
  EXPECT_EQ(Slot(1, 4)->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Highlight));
  EXPECT_EQ(Label("CName")->text(), "Green");
  EXPECT_EQ(Label("CNote")->text(), "first line\nsecond");
  // Moving to slot 5 gives slot 4 its colour back: 0x0080FF80 shows as QColor(128, 255, 128),
  // since 0x80 is 128 and 0xFF is 255, and the notes panel empties.
  Window().Hover(Column(1), 5);
  EXPECT_EQ(Slot(1, 4)->palette().color(QPalette::Window), QColor(128, 255, 128));
  EXPECT_EQ(Label("CNote")->text(), "");
}

TEST_F(PreviewTest, MovingWithinASlotDoesNotReadTheNotesAgain) {
  dir.write("Group0.0", "before");
  Window().Hover(Column(1), 0);
  // The notes are read once on entering a slot, so rewriting the file and hovering the same slot
  // keeps the old text; leaving and returning reads it afresh.
  dir.write("Group0.0", "after");
  Window().Hover(Column(1), 0);
  EXPECT_EQ(Label("CNote")->text(), "before");
  Window().Hover(Column(1), 1);
  Window().Hover(Column(1), 0);
  EXPECT_EQ(Label("CNote")->text(), "after");
}

TEST_F(PreviewTest, HugeNotesPreviewOnlyTheirStart) {
  dir.write("Group0.0", "first line\r\nsecond");
  // Extends the notes file to 64 GiB (64 << 30 bytes); the preview must read only its start, at
  // most 4096 characters, and leave the file's size as it was.
  ASSERT_EQ(::truncate(dir.file("Group0.0").toLocal8Bit().constData(), 64LL << 30), 0);
  Window().Hover(Column(1), 0);
  const QString shown = Label("CNote")->text();
  EXPECT_TRUE(shown.startsWith("first line\nsecond")) << shown.left(40).toStdString();
  EXPECT_LE(shown.size(), 4096);
  EXPECT_EQ(dir.size("Group0.0"), 64LL << 30);
}

TEST_F(PreviewTest, DialAndEmailButtonsActAndMayMinimise) {
  // Runs once with AutoMinimize off and once with it on; the window stays visible only when it is
  // 0.
  for (int autoMinimize : {0, 1}) {
    state.settings.AutoMinimize = std::int16_t(autoMinimize);
    Window().ShowNormalState();
    // Hovering slot 1 first makes the hover over slot 0 a fresh entry, so the buttons are placed
    // for slot 0 whatever the previous round left.
    Window().Hover(Column(1), 1);
    Window().Hover(Column(1), 0);
    Release(Button("DialButton"));
    // Only digits are sent for this number, so "(555) 123-4567 ext. 9" becomes 55512345679, while
    // the final check shows the commas of "1,,2" are kept.
    EXPECT_EQ(Last(dialled), "55512345679");
    EXPECT_EQ(Window().isVisible(), autoMinimize == 0);
    Window().ShowNormalState();
    Window().Hover(Column(1), 0);
    Release(Button("EmailButton"));
    EXPECT_EQ(Last(mailed), "both@x.org");
    EXPECT_EQ(Window().isVisible(), autoMinimize == 0);
  }
  Window().ShowNormalState();
  Window().Hover(Column(1), 1);
  Release(Button("DialButton"));
  EXPECT_EQ(Last(dialled), "1,,2");
}

TEST_F(PreviewTest, AClickOpensTheEditorWithTheSlotsOwnFieldsEvenAfterAClear) {
  PutContact(0, 6, {0x00C0C0FF, "Ann", "123", "ann@x"});
  resident.reset();
  QSignalSpy opened(&Window(), &MainWindow::EditorRequested);
  Window().show();
  Window().Hover(Column(1), 6);
  // After a clear, hovering the same slot fills nothing, yet releasing on the slot still sends the
  // editor that slot's own name, number and address.
  Window().ClearHighlight();     // as the editor's save does, the pointer still on the slot
  Window().Hover(Column(1), 6);  // same slot: the hover itself changes nothing
  EXPECT_EQ(Label("CName")->text(), "");
  Release(Slot(1, 6));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened[0], (QVariantList{QVariant::fromValue(Column(1)), 6, "Ann", "123", "ann@x"}));
  EXPECT_EQ(state.highlight.colour, 0x00C0C0FF);  // the editor takes the slot's colour from here
  EXPECT_EQ(state.EditTarget, ListSlot::InColumn(Column(1), 6));
  EXPECT_FALSE(Window().isVisible());  // until the editor has closed
}

}  // namespace
}  // namespace korrimo
