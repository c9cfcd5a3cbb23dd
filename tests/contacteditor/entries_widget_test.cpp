/*
 * Widget tests of the editor's extra-entry column, help labels, hover buttons, right-click menu
 * and entry dialog, run on a shared Bench. The fixture stores entries 2 and 5 before opening the
 * editor, so the editor starts from them. Send routes each synthetic mouse event the way the
 * system does: to the widget holding the grab, else to the pressed widget, else to the one under
 * the pointer, with the point carried through global coordinates. Each outcome is checked on
 * screen and, where it matters, in the record read back after the editor is closed.
 */
#include "contacteditor/editor_bench.h"
#include "mainwindow/moves.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include <string>

namespace korrimo {
namespace {

using namespace test;

constexpr std::int32_t kYellow = 0x0080FFFF;  // in the palette
// Ann's number carries brackets, a dash and a blank; the dial test expects 5551234, so these are
// stripped before dialling.
const ContactEntry kAnn{kYellow, "Ann", "(555) 12-34", "ann@example.org"};
// Bob has no email, so hovering him shows only the dial button.
const ContactEntry kBob{kWhite, "Bob", "777", ""};

// What the right-click menu offers, and whether it popped up.
struct EntryMenuState {
  // cut, copy and paste are whether each menu item is enabled; shown is whether the menu is
  // visible.
  bool cut, copy, paste, shown;
  bool operator==(const EntryMenuState&) const = default;
};

// The editor with entries 2 (Ann) and 5 (Bob) filled, driven by mouse
// events sent where the system sends them: to the grabbing widget if any,
// else to the pressed control.
class EntriesTest : public ::testing::Test {
 protected:
  EntriesTest() {
    ContactRecord record;
    record.ExtraColours[2] = kAnn.Colour;
    record.ExtraNames[2] = kAnn.Name;
    record.ExtraNumbers[2] = kAnn.Number;
    record.ExtraEmails[2] = kAnn.Email;
    record.ExtraNames[5] = kBob.Name;
    record.ExtraNumbers[5] = kBob.Number;
    // Written before Open, so the editor finds both entries when it is built.
    EXPECT_TRUE(WriteContact(b.data.path(), kGroup, kSlot, record));
    editor = b.Open("Main");
  }

  QLabel* Entry(int k) const {
    return Find<QLabel>(*editor, QStringLiteral("ShowName(%1)").arg(k));
  }
  QLabel* Help(int i) const {
    return Find<QLabel>(*editor, QStringLiteral("HelpLabel(%1)").arg(i));
  }
  QLabel* Shown(int i) const {
    return Find<QLabel>(*editor, QStringLiteral("ShowLabel(%1)").arg(i));
  }
  QWidget* Control(const char* name) const { return Find(*editor, name); }

  void Send(QEvent::Type type, QWidget* over, QPoint local, Qt::MouseButton button,
            Qt::MouseButtons held) {
    // A widget that grabbed the mouse receives every event; during a click or drag the pressed
    // widget does; otherwise the widget under the point does.
    QWidget* to = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : pressed_;
    if (to == nullptr) to = over;
    // The point is given in over's coordinates and re-expressed in the receiver's, so a drag
    // release lands on the target even though the source widget receives it.
    const QPoint global = over->mapToGlobal(local);
    QMouseEvent event(type, to->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
  }
  void Move(QWidget* over) {
    // Clearing pressed_ sends a hover to the widget under the pointer, unless something holds the
    // grab.
    pressed_ = nullptr;
    Send(QEvent::MouseMove, over, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
  }
  void ClickOn(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    pressed_ = w;
    Send(QEvent::MouseButtonPress, w, QPoint(5, 5), button, button);
    Send(QEvent::MouseButtonRelease, w, QPoint(5, 5), button, Qt::NoButton);
    pressed_ = nullptr;
    QApplication::processEvents();
  }
  void Drag(QWidget* from, QWidget* to) {
    pressed_ = from;
    Send(QEvent::MouseButtonPress, from, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // A move of 10 pixels inside the source comes first, then a move over the target, before the
    // release.
    Send(QEvent::MouseMove, from, QPoint(15, 5), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, to, QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, to, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    pressed_ = nullptr;
    QApplication::processEvents();
  }
  // Right-clicks entry k after hovering it and reports what the menu offers.
  EntryMenuState Menu(int k) {
    // Hovering before the right-click matches a real click, where the pointer always reaches the
    // entry first.
    Move(Entry(k));
    ClickOn(Entry(k), Qt::RightButton);
    auto* cc = Find<QMenu>(*editor, "CC");
    EntryMenuState offered{Action("Cut")->isEnabled(), Action("Copy")->isEnabled(),
                           Action("Paste")->isEnabled(), cc->isVisible()};
    // Closing the menu lets the next Menu call show it afresh and read its items again.
    cc->close();
    return offered;
  }
  void Choose(int k, const char* command) {
    Menu(k);
    Action(command)->trigger();
    QApplication::processEvents();
  }
  QAction* Action(const char* name) const {
    return Find<QMenu>(*editor, "CC")->findChild<QAction*>(name);
  }
  ContactEntry StoredEntry(int k, int slot = kSlot) {
    // The slot parameter lets a test read a second contact, such as the one a cut entry was pasted
    // into.
    const ContactRecord r = *ReadContact(b.data.path(), kGroup, slot);
    return {r.ExtraColours[k], r.ExtraNames[k], r.ExtraNumbers[k], r.ExtraEmails[k]};
  }
  // The entry dialog that is open, if any; closed ones are gone first.
  QDialog* EntryEditorDialog() const {
    // Dialogs closed with deleteLater stay children until deferred deletes run. Flushing them
    // first means a null result really says that no dialog is open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return editor->findChild<QDialog*>("AddExtra");
  }

  Bench b;
  std::unique_ptr<ContactEditor> editor;
  QWidget* pressed_ = nullptr;
};

// Hovering sets label 0 to the control's title and label 1 to its text, shown with bare LF where
// the table has CRLF. ContactLabel leaves label 1 untouched. SaveCBtn, BoldCheck and BoldFrame
// clear both labels, each tried right after Email has filled them.
TEST_F(EntriesTest, HelpChangesWithTheKeyAndTheNotesControlsEmptyIt) {
  Move(Control("Contact"));
  EXPECT_EQ(Help(0)->text(), "Contact Name");
  Help(1)->setText("untouched");
  Move(Control("ContactLabel"));
  EXPECT_EQ(Help(1)->text(), "untouched");
  Move(Control("Number"));
  EXPECT_EQ(Help(0)->text(), "Phone Number");
  EXPECT_EQ(Help(1)->text(),
            "Numbers can be formatted with spaces,dashes or brackets\n\n"
            "International dialing codes must be entered in full, ie 001 not +1\n\n"
            "If you need a delay to get an outside line, use one or more commas - One comma = 2 "
            "seconds approx.\n\nExamples\n9,234 234 2345\n(234) 234 2345\n234-234-2345");
  for (const char* blank : {"SaveCBtn", "BoldCheck", "BoldFrame"}) {
    SCOPED_TRACE(blank);
    Move(Control("Email"));
    EXPECT_EQ(Help(0)->text(), "Email Address");
    Move(Control(blank));
    EXPECT_EQ(Help(0)->text(), "");
    EXPECT_EQ(Help(1)->text(), "");
  }
  Move(Control("EmailLabel"));
  EXPECT_EQ(Help(1)->text(), "Start an email to this contact.");
  Move(Entry(0));
  EXPECT_EQ(Help(0)->text(), "Additional Contacts");
}

// Hovering lights entry 5 with the application's highlight colour. It puts the dial button's right
// edge and top on the entry's, and shows the number and email in the two show labels. With both
// present, the mail button takes the right edge and the dial button sits just left of it.
TEST_F(EntriesTest, HoverPlacesTheSmallButtonsAtTheRightEdgeAndStays) {
  auto* dial = Control("DialButton");
  auto* mail = Control("EmailButton");
  Move(Entry(5));  // a number only
  EXPECT_EQ(Entry(5)->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Highlight));
  EXPECT_TRUE(dial->isVisible());
  EXPECT_FALSE(mail->isVisible());
  EXPECT_EQ(dial->geometry().right(), Entry(5)->geometry().right());
  EXPECT_EQ(dial->y(), Entry(5)->y());
  EXPECT_EQ(Shown(0)->text(), "777");
  EXPECT_EQ(Shown(1)->text(), "");

  Move(Entry(2));  // both
  EXPECT_EQ(BackColour(Entry(5)), kWhite);
  EXPECT_EQ(mail->geometry().right(), Entry(2)->geometry().right());
  EXPECT_EQ(dial->geometry().right() + 1, mail->x());
  EXPECT_EQ(Shown(1)->text(), "ann@example.org");

  Move(Control("Contact"));  // leaving the column keeps them
  EXPECT_TRUE(dial->isVisible());
  ClickOn(dial);
  ClickOn(mail);
  // The dial link receives Ann's number with brackets, dash and blanks removed.
  EXPECT_EQ(b.dialled, QStringList{"5551234"});
  EXPECT_EQ(b.mailed, QStringList{"ann@example.org"});

  Move(Entry(7));  // an empty entry: nothing lit, no buttons
  EXPECT_FALSE(dial->isVisible());
  EXPECT_EQ(BackColour(Entry(2)), kYellow);
  EXPECT_EQ(BackColour(Entry(7)), kWhite);
  EXPECT_EQ(Shown(0)->text(), "");
}

// Ann is dragged onto herself and onto Bob, which changes nothing, then onto the empty entry 9.
// Dropping Bob on the trash clears entry 5 without closing the editor.
TEST_F(EntriesTest, DragsMoveOnlyOntoEmptyEntriesAndTheTrashDeletes) {
  struct Case {
    int to;
    bool moves;
  };
  for (const Case& c : {Case{2, false}, Case{5, false}, Case{9, true}}) {
    SCOPED_TRACE(c.to);
    Drag(Entry(2), Entry(c.to));
    // When the drop is refused, Ann must still be at 2 with her colour.
    const int now = c.moves ? c.to : 2;
    EXPECT_EQ(Entry(now)->text(), "Ann");
    EXPECT_EQ(BackColour(Entry(now)), kYellow);
    EXPECT_EQ(Entry(5)->text(), "Bob");
  }
  EXPECT_EQ(Entry(2)->text(), "");
  EXPECT_EQ(BackColour(Entry(2)), kWhite);
  Drag(Entry(5), Control("Trashlabel(0)"));
  EXPECT_EQ(Entry(5)->text(), "");
  EXPECT_TRUE(editor->isVisible());  // a drop on the trash does not close
  editor->close();
  EXPECT_EQ(StoredEntry(9), kAnn);
  EXPECT_EQ(StoredEntry(2), ContactEntry{});
  EXPECT_EQ(StoredEntry(5), ContactEntry{});
}

TEST_F(EntriesTest, PasteIsOfferedOnlyOnAnEmptyEntryOnceSomethingWasCutOrCopied) {
  // Before any copy, paste is disabled even on the empty entry 7; once Copy has run on 2, it is
  // enabled there.
  EXPECT_EQ(Menu(2), (EntryMenuState{true, true, false, true}));
  EXPECT_EQ(Menu(7), (EntryMenuState{false, false, false, true}));
  Choose(2, "Copy");
  EXPECT_EQ(Menu(7), (EntryMenuState{false, false, true, true}));
}

// CopyToClipboard from the main window's hover on column 1, slot 8 fills the clipboard the editor
// pastes from. The pasted entry keeps the contact's stored colour, and the source contact stays
// unchanged on disk.
TEST_F(EntriesTest, AMainWindowCopyPastesAsAnEntryWithItsStoredColour) {
  const ContactEntry other{0x00ABCDEF, "Other", "42", "o@example.org"};
  ContactRecord copied;
  copied.MainEntry = other;
  EXPECT_TRUE(WriteContact(b.data.path(), 3, 8, copied));
  b.state.HoverTarget = ListSlot::InColumn(Column(1), 8);  // column 1 shows group 3
  CopyToClipboard(b.state);
  Choose(7, "Paste");
  EXPECT_EQ(Entry(7)->text(), "Other");
  editor->close();
  EXPECT_EQ(StoredEntry(7), other);
  EXPECT_EQ(*ReadContact(b.data.path(), 3, 8), copied);
}

// The clipboard outlives the editor: a second editor on slot 6 pastes Ann into entries 0 and 1.
// The cut shows as empty at slot 5 once the first editor has closed.
TEST_F(EntriesTest, ACutEntryMovesToAnotherContactAndPastesTwice) {
  Choose(2, "Cut");
  EXPECT_EQ(Entry(2)->text(), "");
  editor->close();
  b.state.EditTarget = ListSlot::InColumn(kColumn, kSlot + 1);
  editor = b.Open("Second");
  Choose(0, "Paste");
  Choose(1, "Paste");
  editor->close();
  EXPECT_EQ(StoredEntry(2), ContactEntry{});
  EXPECT_EQ(StoredEntry(0, kSlot + 1), kAnn);
  EXPECT_EQ(StoredEntry(1, kSlot + 1), kAnn);
}

// A click on an empty entry opens the dialog AddExtra with option 0 (white) checked; OK with empty
// fields stores Untitled. For entry 2, Escape released in the email box drops both the changed
// name and the option 3 click.
TEST_F(EntriesTest, OkOnAnEmptyEntryStoresUntitledInWhiteAndEscapeStoresNothing) {
  ClickOn(Entry(7));
  ASSERT_NE(EntryEditorDialog(), nullptr);
  EXPECT_TRUE(Option(*EntryEditorDialog(), 0)->isChecked());  // white
  Click(Find(*EntryEditorDialog(), "OKBtn"));
  QApplication::processEvents();
  EXPECT_EQ(Entry(7)->text(), "Untitled");
  EXPECT_EQ(BackColour(Entry(7)), kWhite);

  ClickOn(Entry(2));
  QDialog* dialog = EntryEditorDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Box(*dialog, "Number")->text(), kAnn.Number);
  Box(*dialog, "Contact")->setText("Changed");
  Click(Option(*dialog, 3));
  QTest::keyRelease(Box(*dialog, "Email"), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Entry(2)->text(), "Ann");
  editor->close();
  EXPECT_EQ(StoredEntry(2), kAnn);
  EXPECT_EQ(StoredEntry(7), (ContactEntry{kWhite, "Untitled", "", ""}));
}

// Return and Down move from Contact to Number, Return moves from Number to Email, and Up goes
// back. The number box drops the letter, keeps 9,12 and raises one platform alert. Return in Email
// accepts and closes the dialog, storing HighlightPalette[4] from option 4.
TEST_F(EntriesTest, TheEntryDialogFiltersTheNumberMovesWithKeysAndEnterInEmailIsOk) {
  ClickOn(Entry(9));
  QDialog* dialog = EntryEditorDialog();
  ASSERT_NE(dialog, nullptr);
  struct Move {
    const char* from;
    Qt::Key key;
    const char* to;
  };
  for (const Move& m :
       {Move{"Contact", Qt::Key_Return, "Number"}, Move{"Contact", Qt::Key_Down, "Number"},
        Move{"Number", Qt::Key_Return, "Email"}, Move{"Number", Qt::Key_Up, "Contact"},
        Move{"Email", Qt::Key_Up, "Number"}}) {
    SCOPED_TRACE(std::string(m.from) + " " + m.to);
    Box(*dialog, m.from)->setFocus();
    // Only a key release is sent, and that is enough for these moves.
    QTest::keyRelease(Box(*dialog, m.from), m.key);
    EXPECT_EQ(QApplication::focusWidget(), Box(*dialog, m.to));
  }
  QTest::keyClicks(Box(*dialog, "Contact"), "Cy");
  QTest::keyClicks(Box(*dialog, "Number"), "9,1a2");
  EXPECT_EQ(Box(*dialog, "Number")->text(), "9,12");
  EXPECT_EQ(b.platform.alertCount, 1);
  Click(Option(*dialog, 4));
  QTest::keyClick(Box(*dialog, "Email"), Qt::Key_Return);
  EXPECT_EQ(EntryEditorDialog(), nullptr);
  editor->close();
  EXPECT_EQ(StoredEntry(9), (ContactEntry{HighlightPalette[4], "Cy", "9,12", ""}));
}

// After Copy, Cut, Paste or an edit on entry 2, hovering 2 again shows no dial button until
// another entry has been hovered. The order matters: Cut empties entry 2 and the following Paste
// refills it from the clipboard, so Edit still finds Ann. After Cut the entry is empty, so even
// the second hover shows no button.
TEST_F(EntriesTest, AfterACommandOnAnEntryItLightsAgainOnlyAfterAnotherWasHovered) {
  for (const char* command : {"Copy", "Cut", "Paste", "Edit"}) {
    SCOPED_TRACE(command);
    if (std::string(command) == "Edit") {
      Move(Entry(2));
      ClickOn(Entry(2));
      Click(Find(*EntryEditorDialog(), "OKBtn"));
      QApplication::processEvents();
    } else {
      Choose(2, command);
    }
    Move(Entry(2));
    EXPECT_FALSE(Control("DialButton")->isVisible());
    Move(Entry(5));
    Move(Entry(2));
    EXPECT_EQ(Control("DialButton")->isVisible(), std::string(command) != "Cut");
  }
}

}  // namespace
}  // namespace korrimo
