/*
 * Drives the contact editor through a test bench that opens it on one slot and records what it
 * stores and reports: the stored record and notes file, the slot updates sent back to the list,
 * selection clears, dialled numbers and mailed addresses. The tests cover every way of closing,
 * which must save exactly once, along with key handling on release, the colour grid, the two note
 * boxes and the large-font setting, byte-exact notes, notes too large to edit, clicks ignored just
 * after opening, plain-text labels and the designed layout. The layout checks work in twips
 * through `Twips` at a set number of twips per pixel.
 */
#include "contacteditor/editor_bench.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

#include <unistd.h>

namespace korrimo {
namespace {

using namespace test;

// An editor closed straight away still saves: the name becomes "Untitled", colour option 0 (white)
// stays checked, the notes file is written empty and one slot update goes out with no tag.
TEST(ContactEditor, AnEmptySlotClosedAtOnceIsStoredUntitledInWhiteWithEmptyNotes) {
  Bench b;
  auto editor = b.Open();
  EXPECT_TRUE(b.state.EditorOpen);
  EXPECT_TRUE(Option(*editor, 0)->isChecked());
  editor->close();

  EXPECT_FALSE(b.state.EditorOpen);
  ContactEntry expected;
  expected.Name = "Untitled";
  EXPECT_EQ(b.Stored().MainEntry, expected);
  EXPECT_TRUE(b.data.exists(kNotesFile));
  EXPECT_EQ(b.data.size(kNotesFile), 0);
  EXPECT_EQ(b.updates, (std::vector<SlotUpdate>{{kColumn, kSlot, "Untitled", kWhite, kNul}}));
  EXPECT_EQ(b.clears, 1);
}

TEST(ContactEditor, TheNameIsTrimmedAndNumberAndEmailAreStoredAsTypedWhileTheTagIsTrimmed) {
  // Only the name is trimmed at both ends. The number is stored exactly as typed, and the email
  // keeps its leading blanks and loses its trailing ones. The tag is built from the trimmed number
  // and email, and a name of only blanks becomes "Untitled".
  struct Case {
    QString name, number, email;
    QString storedName, storedEmail, tag;
  };
  const Case cases[] = {
      {"   ", "", "", "Untitled", "", kNul},
      {"  Ann Lee  ", " 555 1234", " ann@x.org ", "Ann Lee", " ann@x.org",
       Tag("555 1234", "ann@x.org")},
  };
  for (const Case& c : cases) {
    Bench b;
    auto editor = b.Open(c.name, c.number, c.email);
    Click(Find(*editor, "SaveBtn"));
    const ContactEntry stored = b.Stored().MainEntry;
    EXPECT_EQ(stored.Name, c.storedName);
    EXPECT_EQ(Box(*editor, "Contact")->text(), c.storedName);
    // The file keeps leading blanks; trailing blanks are the field's padding.
    EXPECT_EQ(stored.Number, c.number);
    EXPECT_EQ(stored.Email, c.storedEmail);
    ASSERT_EQ(b.updates.size(), 1u);
    EXPECT_EQ(b.updates[0].caption, c.storedName);
    EXPECT_EQ(b.updates[0].tag, c.tag);
  }
}

// Each of these eleven actions must close the editor, save the same record and notes, and send one
// update; each runs on a fresh bench.
TEST(ContactEditor, EveryWayOfClosingSavesOnceAndTheSameWay) {
  const std::pair<const char*, std::function<void(ContactEditor&)>> ways[] = {
      {"Save and Exit", [](ContactEditor& e) { Click(Find(e, "SaveBtn")); }},
      {"Escape in the name",
       [](ContactEditor& e) { QTest::keyClick(Box(e, "Contact"), Qt::Key_Escape); }},
      {"Escape in the notes",
       [](ContactEditor& e) { QTest::keyClick(Notes(e, 0), Qt::Key_Escape); }},
      {"Escape on a button",
       [](ContactEditor& e) { QTest::keyClick(Option(e, 3), Qt::Key_Escape); }},
      {"Enter in Email",
       [](ContactEditor& e) { QTest::keyClick(Box(e, "Email"), Qt::Key_Return); }},
      {"close box", [](ContactEditor& e) { e.close(); }},
      {"Trash", [](ContactEditor& e) { Click(Find(e, "Trash")); }},
      {"Trashlabel", [](ContactEditor& e) { Click(Find(e, "Trashlabel(0)")); }},
      {"ShowFrame", [](ContactEditor& e) { Click(Find(e, "ShowFrame")); }},
      {"ShowLabel 0", [](ContactEditor& e) { Click(Find(e, "ShowLabel(0)")); }},
      {"ShowLabel 1", [](ContactEditor& e) { Click(Find(e, "ShowLabel(1)")); }},
  };
  for (const auto& [way, act] : ways) {
    SCOPED_TRACE(way);
    Bench b;
    b.state.highlight.colour = 0x008080FF;
    auto editor = b.Open("Bob", "12 34", "bob@x.org");
    // Newlines typed into the notes are written to the file as CRLF.
    Notes(*editor, 0)->setPlainText("first\nsecond");
    act(*editor);

    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(b.state.EditorOpen);
    EXPECT_EQ(b.Stored().MainEntry, (ContactEntry{0x008080FF, "Bob", "12 34", "bob@x.org"}));
    EXPECT_EQ(b.data.read(kNotesFile), "first\r\nsecond");
    editor->close();  // already closed: no second save
    EXPECT_EQ(
        b.updates,
        (std::vector<SlotUpdate>{{kColumn, kSlot, "Bob", 0x008080FF, Tag("12 34", "bob@x.org")}}));
  }
}

// How the main window ends an open editor when the program is told to quit.
TEST(ContactEditor, ClosingFromOutsideEndsTheModalRunAndSaves) {
  Bench b;
  ContactEditor editor(b.state, "Ann", "", "", b.Links());
  // The zero-delay timer fires only inside `exec()`'s event loop, so the close happens while the
  // modal run is active and must end it as well as save.
  QTimer::singleShot(0, &editor, [&] {
    EXPECT_TRUE(b.state.EditorOpen);
    editor.close();
  });
  editor.exec();
  EXPECT_FALSE(b.state.EditorOpen);
  EXPECT_EQ(b.Stored().MainEntry.Name, "Ann");
  EXPECT_EQ(b.updates.size(), 1u);
}

// Return, Enter and Down go to the next field and Up to the previous one; Up on the first field
// and Down on the last stay where they are. Each move selects the whole text of the field it
// reaches.
TEST(ContactEditor, KeysActOnReleaseAndMoveBetweenTheFieldsSelectingTheirText) {
  Bench b;
  auto editor = b.Open("Ann", "12", "a@b.c");
  QLineEdit* contact = Box(*editor, "Contact");
  QLineEdit* number = Box(*editor, "Number");
  QLineEdit* email = Box(*editor, "Email");
  const struct {
    QLineEdit* from;
    Qt::Key key;
    QLineEdit* to;
  } moves[] = {
      {contact, Qt::Key_Return, number}, {contact, Qt::Key_Enter, number},
      {contact, Qt::Key_Down, number},   {contact, Qt::Key_Up, contact},
      {number, Qt::Key_Return, email},   {number, Qt::Key_Down, email},
      {number, Qt::Key_Up, contact},     {email, Qt::Key_Up, number},
      {email, Qt::Key_Down, email},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.from->objectName().toStdString() + " " + std::to_string(m.key));
    m.from->setFocus();
    QTest::keyPress(m.from, m.key);
    // Nothing happens on the key press; the move waits for the release.
    EXPECT_TRUE(m.from->hasFocus()) << "acted on the press";
    QTest::keyRelease(m.from, m.key);
    EXPECT_TRUE(m.to->hasFocus());
    EXPECT_EQ(m.to->selectedText(), m.to->text());
  }
  // Pressing Escape without releasing it does nothing. The pressed Return closes the editor only
  // when released, and then saves once.
  QTest::keyPress(email, Qt::Key_Escape);
  QTest::keyPress(email, Qt::Key_Return);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(b.updates.empty());
  QTest::keyRelease(email, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(b.updates.size(), 1u);
}

TEST(ContactEditor, SaveAndContinueWritesEachTimeAndStaysOpen) {
  Bench b;
  auto editor = b.Open("  Ann  ", "1", "");
  Notes(*editor, 0)->setPlainText("n");
  QWidget* saveC = Find(*editor, "SaveCBtn");
  const ContactEntry expected{kWhite, "Ann", "1", ""};
  // Each round blanks the stored record and overwrites the notes with "old" first, so the checks
  // prove that every click writes again rather than reusing an earlier save.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(WriteContact(b.data.path(), kGroup, kSlot, BlankContactRecord()));
    b.data.write(kNotesFile, "old");
    Click(saveC);
    EXPECT_EQ(b.Stored().MainEntry, expected);
    EXPECT_EQ(b.data.read(kNotesFile), "n");
    EXPECT_EQ(b.updates.size(), std::size_t(round));
    EXPECT_EQ(b.updates.back(), (SlotUpdate{kColumn, kSlot, "Ann", kWhite, Tag("1", "")}));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(b.state.EditorOpen);
  }
  // The title shows the trimmed name, and it is updated by the timer, so the test must wait for
  // it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->windowTitle() == "Contact - Ann"; }));
}

// There are two note boxes: index 0 at the normal size and index 1 in a font above 9.5 points.
// Only the one matching the check box is shown.
TEST(ContactEditor, BoldCheckMovesTheNotesToTheOtherBoxAndSavesTheSettingAtOnce) {
  Bench b;
  auto editor = b.Open("Ann");
  auto* check = Find<QCheckBox>(*editor, "BoldCheck");
  EXPECT_FALSE(check->isChecked());
  EXPECT_TRUE(Notes(*editor, 0)->isVisible());
  EXPECT_FALSE(Notes(*editor, 1)->isVisible());
  EXPECT_GT(Notes(*editor, 1)->font().pointSizeF(), 9.5);

  // The text set in the visible box must move to the other box when the check flips, that box
  // takes the focus, and `LargeNotesFont` is saved at once rather than on close.
  for (const int large : {1, 0}) {
    SCOPED_TRACE(large);
    Notes(*editor, 1 - large)->setPlainText(QStringLiteral("notes %1").arg(large));
    Click(check);
    EXPECT_EQ(check->isChecked(), large == 1);
    EXPECT_TRUE(Notes(*editor, large)->isVisible());
    EXPECT_FALSE(Notes(*editor, 1 - large)->isVisible());
    EXPECT_TRUE(Notes(*editor, large)->hasFocus());
    EXPECT_EQ(Notes(*editor, large)->toPlainText(), QStringLiteral("notes %1").arg(large));
    EXPECT_EQ(LoadSettings(b.platform, b.privateFolder.path())->settings.LargeNotesFont, large);
  }
  Click(check);
  Notes(*editor, 1)->setPlainText("kept");
  editor->close();
  EXPECT_EQ(b.data.read(kNotesFile), "kept");

  // The next opening shows the large box with the stored notes.
  auto again = b.Open("Ann");
  EXPECT_TRUE(Find<QCheckBox>(*again, "BoldCheck")->isChecked());
  EXPECT_FALSE(Notes(*again, 0)->isVisible());
  EXPECT_EQ(Notes(*again, 1)->toPlainText(), "kept");
}

// The title and the buttons are refreshed by the timer, not by edits, hence the waits. Dial is
// enabled only while Number has text, and Email only while Email has text.
TEST(ContactEditor, TheTimerKeepsTheCaptionAndTheButtonsInStepWithTheFields) {
  Bench b;
  auto editor = b.Open();
  QWidget* dial = Find(*editor, "DialButtonM");
  QWidget* mail = Find(*editor, "EmailButtonM");
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->windowTitle() == "Contact"; }));
  EXPECT_FALSE(dial->isEnabled());
  EXPECT_FALSE(mail->isEnabled());

  QTest::keyClicks(Box(*editor, "Contact"), "Ann");
  QTest::keyClicks(Box(*editor, "Number"), "5");
  EXPECT_TRUE(QTest::qWaitFor([&] { return editor->windowTitle() == "Contact - Ann"; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return dial->isEnabled(); }));
  EXPECT_FALSE(mail->isEnabled());

  Box(*editor, "Number")->clear();
  QTest::keyClicks(Box(*editor, "Email"), "a@b.c");
  EXPECT_TRUE(QTest::qWaitFor([&] { return mail->isEnabled() && !dial->isEnabled(); }));
}

// The number is cleaned before dialling: " (555) 123-4567, 9" loses its blanks, brackets and
// hyphens but keeps the comma, giving "5551234567,9". The address goes out with its leading blank.
// Either click returns the focus to the notes and leaves the editor open.
TEST(ContactEditor, DialSendsTheCleanedNumberAndEmailTheAddressAsTyped) {
  Bench b;
  auto editor = b.Open("Ann", " (555) 123-4567, 9", " ann@x.org");
  Click(Find(*editor, "DialButtonM"));
  EXPECT_EQ(b.dialled, QStringList{"5551234567,9"});
  EXPECT_TRUE(Notes(*editor, 0)->hasFocus());
  Click(Find(*editor, "EmailButtonM"));
  EXPECT_EQ(b.mailed, QStringList{" ann@x.org"});
  EXPECT_TRUE(Notes(*editor, 0)->hasFocus());
  EXPECT_TRUE(editor->isVisible());
}

TEST(ContactEditor, ColourButtonsArePaintedInTheirColoursAndAClickSelectsOneAndMovesTheFocus) {
  {
    Bench b;
    auto editor = b.Open();
    // The centre pixel of each of the 15 options, read as BGR, must equal that option's palette
    // entry.
    for (int i = 0; i < 15; ++i) {
      const QImage image = Option(*editor, i)->grab().toImage();
      EXPECT_EQ(ToBgr(image.pixelColor(image.rect().center())), HighlightPalette[i]) << i;
    }
  }
  // After a colour is picked, the focus goes to the first empty field among Contact, Number and
  // Email, or to Contact when none is empty. The start colour 0x00C0FFC0 checks option 3, and
  // picking option 9 stores 0x000000FF.
  const struct {
    QString name, number, email;
    const char* focus;
  } cases[] = {
      {"", "1", "e", "Contact"},
      {"Ann", "", "e", "Number"},
      {"Ann", "1", "", "Email"},
      {"Ann", "1", "e", "Contact"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focus);
    Bench b;
    b.state.highlight.colour = 0x00C0FFC0;
    auto editor = b.Open(c.name, c.number, c.email);
    EXPECT_TRUE(Option(*editor, 3)->isChecked());
    Notes(*editor, 0)->setFocus();
    Click(Option(*editor, 9));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(Option(*editor, i)->isChecked(), i == 9) << i;
    EXPECT_TRUE(Box(*editor, c.focus)->hasFocus());
    editor->close();
    EXPECT_EQ(b.Stored().MainEntry.Colour, 0x000000FF);
  }
}

// A colour outside the palette checks no option and is replaced by white, both in the stored
// record and in the update.
TEST(ContactEditor, AColourOutsideThePaletteSelectsNoButtonAndIsSavedWhite) {
  Bench b;
  b.state.highlight.colour = 0x00123456;
  auto editor = b.Open("Ann");
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(Option(*editor, i)->isChecked()) << i;
  editor->close();
  EXPECT_EQ(b.Stored().MainEntry.Colour, kWhite);
  EXPECT_EQ(b.updates.at(0).colour, kWhite);
}

// The 25 extra entries are shown read-only and saved back unchanged; only the main entry is
// replaced. An entry with no name shows empty on white, and a colour outside the palette is shown
// white even though the record keeps it.
TEST(ContactEditor, LoadingShowsTheStoredNotesAndEntriesAndSavingKeepsTheEntries) {
  Bench b;
  ContactRecord record;
  record.MainEntry = {0x0000FF00, "Old name", "999", "old@x.org"};
  record.ExtraNames[0] = "Sue";
  record.ExtraColours[0] = 0x0000FF00;
  record.ExtraNumbers[0] = "123";
  record.ExtraNames[3] = "Tom";
  record.ExtraColours[3] = 0x00123456;  // not a palette colour
  record.ExtraEmails[3] = "tom@x.org";
  record.ExtraNames[24] = "Zed";
  EXPECT_TRUE(WriteContact(b.data.path(), kGroup, kSlot, record));
  b.data.write(kNotesFile, "line 1\r\nline 2");

  auto editor = b.Open("Ann", "1", "");
  // CRLF in the notes file shows as single newlines in the box and is written back as CRLF.
  EXPECT_EQ(Notes(*editor, 0)->toPlainText(), "line 1\nline 2");
  const struct {
    int k;
    QString caption;
    std::int32_t colour;
  } shown[] = {{0, "Sue", 0x0000FF00}, {1, "", kWhite}, {3, "Tom", kWhite}, {24, "Zed", kWhite}};
  for (const auto& s : shown) {
    auto* label = Find<QLabel>(*editor, QStringLiteral("ShowName(%1)").arg(s.k));
    EXPECT_EQ(label->text(), s.caption) << s.k;
    EXPECT_EQ(BackColour(label), s.colour) << s.k;
  }
  editor->close();

  ContactRecord expected = record;
  expected.MainEntry = {kWhite, "Ann", "1", ""};
  EXPECT_EQ(b.Stored(), expected);
  EXPECT_EQ(b.data.read(kNotesFile), "line 1\r\nline 2");
}

TEST(ContactEditor, AMissingNotesFileIsCreatedEmptyWhenTheEditorOpens) {
  Bench b;
  auto editor = b.Open("Ann");
  EXPECT_TRUE(b.data.exists(kNotesFile));
  EXPECT_TRUE(Notes(*editor, 0)->toPlainText().isEmpty());
}

// Before saving, the highlighted entry gets its own background back with black text; the Dial
// button is hidden, ShowLabel(0) is emptied and one selection clear is reported.
TEST(ContactEditor, SavingGivesAHighlightedEntryItsColourBackFirst) {
  Bench b;
  auto editor = b.Open("Ann");
  auto* entry = Find<QLabel>(*editor, "ShowName(3)");
  SetSelectionColours(entry);
  b.state.highlight = {ListSlot::Entry(3), 0x00C0C0FF};
  Find(*editor, "DialButton")->show();
  Find<QLabel>(*editor, "ShowLabel(0)")->setText("123");
  Click(Find(*editor, "SaveCBtn"));
  EXPECT_EQ(BackColour(entry), 0x00C0C0FF);
  EXPECT_EQ(entry->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_FALSE(Find(*editor, "DialButton")->isVisible());
  EXPECT_TRUE(Find<QLabel>(*editor, "ShowLabel(0)")->text().isEmpty());
  EXPECT_EQ(b.clears, 1);
}

// Typing stops at each box's limit, but a longer stored text is kept. Number takes 25 characters
// once the rejected "a" is dropped, and one alert is raised. Email reaches 60: 30 stored plus 40
// typed. A fresh name stops at 40 of 45 typed, while a stored 50-character name is saved whole.
TEST(ContactEditor, BoxesTakeTheirLimitWhenTypedButKeepALongerStoredTextAndNumberFiltersKeys) {
  Bench b;
  const QString longName = QString(50, 'n');
  auto editor = b.Open(longName, "", QString(30, 'e'));
  QTest::keyClicks(Box(*editor, "Number"), "12a-3456789012345678901234567");
  EXPECT_EQ(Box(*editor, "Number")->text(), "12-3456789012345678901234");
  EXPECT_EQ(b.platform.alertCount, 1);
  Box(*editor, "Email")->end(false);
  QTest::keyClicks(Box(*editor, "Email"), QString(40, 'x'));
  EXPECT_EQ(Box(*editor, "Email")->text().size(), 60);
  editor->close();
  EXPECT_EQ(b.Stored().MainEntry.Name, longName);

  auto fresh = b.Open();
  QTest::keyClicks(Box(*fresh, "Contact"), QString(45, 'c'));
  EXPECT_EQ(Box(*fresh, "Contact")->text(), QString(40, 'c'));
}

// Notes that are not edited must come back byte for byte, with no line-end or character
// conversion. This holds through Save and Continue and through close, and also when the font is
// toggled twice, which moves the text between boxes.
TEST(ContactEditor, NotesOpenedAndClosedWithoutAnEditKeepEveryByte) {
  QByteArray everyByte;
  for (int b = 0; b < 256; ++b) everyByte += char(b);
  const QByteArray cases[] = {
      "two\xA0no-break\xA0spaces",
      "lone CR\ronly, lone LF\nonly, CR LF\r\nboth\r\n",
      "\t\x80\x81\x8D\x9F\xFF",
      everyByte,
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    for (const bool toggleFont : {false, true}) {
      Bench b;
      b.data.write(kNotesFile, bytes);
      auto editor = b.Open("Ann");
      if (toggleFont) {
        Click(Find(*editor, "BoldCheck"));
        Click(Find(*editor, "BoldCheck"));
      }
      Click(Find(*editor, "SaveCBtn"));
      EXPECT_EQ(b.data.read(kNotesFile), bytes);
      editor->close();
      EXPECT_EQ(b.data.read(kNotesFile), bytes);
    }
  }
}

// Once the user types, lone CRs and lone LFs are written as CRLF, but every other byte is kept:
// "c\rd\ne" becomes "c\r\nd\r\ne", with "!" added at the end.
TEST(ContactEditor, EditedNotesKeepTheCharactersTheUserDidNotTouch) {
  for (const bool toggleFont : {false, true}) {
    SCOPED_TRACE(toggleFont);
    Bench b;
    b.data.write(kNotesFile,
                 "a\xA0"
                 "b\tc\rd\ne\x80\xFF");
    auto editor = b.Open("Ann");
    if (toggleFont) Click(Find(*editor, "BoldCheck"));
    QPlainTextEdit* notes = Notes(*editor, toggleFont ? 1 : 0);
    notes->setFocus();
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, "!");
    editor->close();
    EXPECT_EQ(b.data.read(kNotesFile),
              "a\xA0"
              "b\tc\r\nd\r\ne\x80\xFF!");
  }
}

TEST(ContactEditor, NotesTooLargeToEditAreShownInPartAndTheirFileIsKept) {
  // One size just over the editable limit and one of 64 GiB; `truncate` grows the file without
  // writing its contents.
  for (const qint64 size : {ContactEditor::kEditableNotesBytes + 1, 64LL << 30}) {
    SCOPED_TRACE(size);
    Bench b;
    b.data.write(kNotesFile, "start of the notes");
    ASSERT_EQ(::truncate(b.data.file(kNotesFile).toLocal8Bit().constData(), size), 0);
    auto editor = b.Open("Ann");
    // One message, mentioning 16 MB, must appear. Both boxes are read-only and show only the start
    // of the notes. Closing, even after toggling the font, saves the contact but leaves the file's
    // size and bytes untouched.
    ASSERT_EQ(b.platform.messages.size(), 1u);
    EXPECT_EQ(b.platform.messages[0].title, " Korrimo");
    EXPECT_TRUE(b.platform.messages[0].text.contains("16 MB"));
    EXPECT_TRUE(Notes(*editor, 0)->toPlainText().startsWith("start of the notes"));
    EXPECT_TRUE(Notes(*editor, 0)->isReadOnly());
    EXPECT_TRUE(Notes(*editor, 1)->isReadOnly());
    Click(Find(*editor, "BoldCheck"));
    editor->close();
    EXPECT_EQ(b.Stored().MainEntry.Name, "Ann");
    EXPECT_EQ(b.data.size(kNotesFile), size);
    QFile file(b.data.file(kNotesFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(18), "start of the notes");
  }
}

// A press earlier than one double-click interval after opening is ignored, including the second
// press of a double click. At exactly one interval, the same click acts.
TEST(ContactEditor, APressWithinTheDoubleClickTimeAfterOpeningIsIgnored) {
  const std::uint32_t interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const std::pair<const char*, std::function<void(QWidget*)>> clicks[] = {
      {"click", [](QWidget* w) { Click(w); }},
      // The second press of a double click, as the window system reports it.
      {"double click",
       [](QWidget* w) {
         QTest::mouseDClick(w, Qt::LeftButton);
         QTest::mouseRelease(w, Qt::LeftButton);
       }},
  };
  for (const auto& [kind, click] : clicks) {
    for (const char* control : {"SaveBtn", "Trash", "ColorOption(9)"}) {
      SCOPED_TRACE(std::string(kind) + " on " + control);
      Bench b;
      auto editor = b.Open("Ann");
      b.platform.ticks = Bench::openedAt + interval - 1;
      click(Find(*editor, control));
      EXPECT_TRUE(editor->isVisible());
      EXPECT_TRUE(b.updates.empty());
      EXPECT_TRUE(Option(*editor, 0)->isChecked());
      b.platform.ticks = Bench::openedAt + interval;
      Click(Find(*editor, control));
      // The same click later acts: it closes the window or picks colour 9.
      EXPECT_TRUE(!editor->isVisible() || Option(*editor, 9)->isChecked());
    }
  }
}

TEST(ContactEditor, NamesAreShownAsTheirCharactersNeverAsMarkup) {
  Bench b;
  ContactRecord record;
  record.ExtraNames[0] = "<b>Sue</b>";
  record.ExtraNames[1] = "<img src=/dev/zero>";
  EXPECT_TRUE(WriteContact(b.data.path(), kGroup, kSlot, record));
  auto editor = b.Open("<b>Ann</b>");
  EXPECT_EQ(Find<QLabel>(*editor, "ShowName(0)")->text(), "<b>Sue</b>");
  EXPECT_EQ(Find<QLabel>(*editor, "ShowName(1)")->text(), "<img src=/dev/zero>");
  const auto labels = editor->findChildren<QLabel*>();
  ASSERT_GT(labels.size(), 25);
  for (const QLabel* label : labels) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
  }
}

// The named controls that show with `parent`; Qt's own parts left out.
QList<const QWidget*> ShownControls(const QWidget& parent) {
  QList<const QWidget*> shown;
  for (const QWidget* w : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isWindow() && w->isVisibleTo(&parent) && !w->objectName().isEmpty() &&
        !w->objectName().startsWith("qt_")) {
      shown << w;
    }
  }
  return shown;
}

// Every control lies within the one that holds it and covers none beside
// it, all the way down; `outside` are kept below the window's area.
void ExpectLaidOutApart(const QWidget& parent, const QStringList& outside) {
  const QList<const QWidget*> shown = ShownControls(parent);
  for (int i = 0; i < shown.size(); ++i) {
    const QString name = shown[i]->objectName();
    if (outside.contains(name)) continue;
    EXPECT_TRUE(parent.rect().contains(shown[i]->geometry())) << name.toStdString();
    for (int j = i + 1; j < shown.size(); ++j) {
      EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
          << name.toStdString() << " and " << shown[j]->objectName().toStdString();
    }
    ExpectLaidOutApart(*shown[i], outside);
  }
}

void ExpectEditorLaidOutApart(const ContactEditor& editor) {
  // "Prt" and "Holdfocus" must also start at or below the editor's height, so they never show.
  const QStringList outside = {"Prt", "Holdfocus"};
  ExpectLaidOutApart(editor, outside);
  for (const QString& name : outside) {
    EXPECT_GE(Find(editor, name)->y(), editor.height()) << name.toStdString();
  }
}

// `QRect::bottom()` is top + height - 1, so a control starting on the row just after `upper`
// already counts as below it.
bool Below(const QWidget* lower, const QWidget* upper) {
  return lower->geometry().top() > upper->geometry().bottom();
}

// To the right also means on the same top line.
bool RightOf(const QWidget* right, const QWidget* left) {
  return right->geometry().left() > left->geometry().right() && right->y() == left->y();
}

TEST(ContactEditor, ControlsAreNamedCaptionedAndLaidOutAsDesigned) {
  Bench b;
  // At 12 twips per pixel the expected geometry is computed with a `Twips` of the same scale. The
  // editor opens at its parent window's position, and its title starts as " Contact" before the
  // timer first runs.
  b.platform.twipsPerPixel = 12;
  QWidget mainWindow;
  mainWindow.move(120, 90);
  ContactEditor editor(b.state, "", "", "", b.Links(), &mainWindow);
  const Twips t(12, 12);
  EXPECT_EQ(editor.objectName(), "AddNo");
  EXPECT_TRUE(editor.isModal());
  EXPECT_EQ(editor.size(), QSize(t.X(11904), t.Y(8100)));
  EXPECT_EQ(editor.pos(), QPoint(120, 90));
  EXPECT_EQ(editor.windowTitle(), " Contact");
  EXPECT_EQ(Find(editor, "HelpFrame")->geometry(), t.Rect(72, 72, 2604, 3684));
  // The two note boxes share one place, since only one of them is shown at a time.
  EXPECT_EQ(Find(editor, "Text1(1)")->geometry(), Find(editor, "Text1(0)")->geometry());
  ExpectEditorLaidOutApart(editor);

  // Down each column of the window, and across its lines.
  QList<QStringList> columns = {
      {"HelpFrame", "ContactLabel", "Contact", "NumberLabel", "Number", "EmailLabel", "Email",
       "ColorLabel(0)", "ColorOption(0)", "SaveBtn"},
      {"Text1(0)", "SaveCBtn"},
      {"ShowFrame"}};
  for (int k = 0; k < 25; ++k) columns[2] << QStringLiteral("ShowName(%1)").arg(k);
  columns[2] << "Trash";
  for (const QStringList& column : columns) {
    for (int i = 1; i < column.size(); ++i) {
      EXPECT_TRUE(Below(Find(editor, column[i]), Find(editor, column[i - 1])))
          << column[i].toStdString();
    }
  }
  // Each line must run left to right with every control on the same top.
  const QStringList lines[] = {{"HelpFrame", "Text1(0)", "ShowFrame"},
                               {"Number", "DialButtonM"},
                               {"Email", "EmailButtonM"},
                               {"SaveCBtn", "BoldFrame", "PrintBtn"}};
  for (const QStringList& line : lines) {
    for (int i = 1; i < line.size(); ++i) {
      EXPECT_TRUE(RightOf(Find(editor, line[i]), Find(editor, line[i - 1])))
          << line[i].toStdString();
    }
  }
  // The colour grid: 0 to 11 row by row in four columns, 12 to 14 down the fifth.
  constexpr int kGrid[3][5] = {{0, 1, 2, 3, 12}, {4, 5, 6, 7, 13}, {8, 9, 10, 11, 14}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      const QWidget* option = Option(editor, kGrid[row][column]);
      // Every option is 450 by 336 twips, and every one below another starts at the same x.
      EXPECT_EQ(option->size(), t.Rect(0, 0, 450, 336).size());
      if (column > 0) {
        EXPECT_TRUE(RightOf(option, Option(editor, kGrid[row][column - 1])));
      }
      if (row > 0) {
        EXPECT_TRUE(Below(option, Option(editor, kGrid[row - 1][column])));
        EXPECT_EQ(option->x(), Option(editor, kGrid[row - 1][column])->x());
      }
    }
  }

  // The captions are read through the "text" property, so labels, buttons and the check box are
  // all checked the same way.
  const std::pair<const char*, const char*> captions[] = {
      {"ContactLabel", "Name"},
      {"NumberLabel", "Phone Number"},
      {"EmailLabel", "Email"},
      {"ColorLabel(0)", "Highlight Color"},
      {"Trashlabel(0)", "Trash"},
      {"BoldCheck", "Use large font in freehand notes area"},
      {"DialButton", "Dial"},
      {"EmailButton", "Email"},
      {"DialButtonM", "Dial"},
      {"EmailButtonM", "Email"},
      {"SaveBtn", "Save and Exit"},
      {"SaveCBtn", "Save and Continue"},
      {"PrintBtn", "P     Print     L"},
  };
  for (const auto& [name, caption] : captions) {
    EXPECT_EQ(Find(editor, name)->property("text").toString(), caption) << name;
  }
  // The two buttons without "M" start hidden at 612 by 240 twips.
  for (const char* name : {"DialButton", "EmailButton"}) {
    EXPECT_TRUE(Find(editor, name)->isHidden()) << name;
    EXPECT_EQ(Find(editor, name)->size(), t.Rect(0, 0, 612, 240).size()) << name;
  }
}

// At 15 twips per pixel, entry k sits at 900 + 252k twips plus an offset that grows by 15 for each
// block: entries 0–2 at −60, 3–7 at −45, 8–12 at −30, 13–17 at −15, 18–22 at 0 and 23–24 at +15.
// For example, k = 5 is at 900 + 1260 − 45 = 2115 twips.
TEST(ContactEditor, AtFifteenTwipsPerPixelTheEntriesStandInBlocksOfFive) {
  Bench b;
  b.platform.twipsPerPixel = 15;
  auto editor = b.Open();
  const Twips t(15, 15);
  const std::pair<int, int> offsets[] = {{0, -60}, {2, -60},  {3, -45},  {7, -45},
                                         {8, -30}, {12, -30}, {13, -15}, {17, -15},
                                         {18, 0},  {22, 0},   {23, 15},  {24, 15}};
  for (const auto& [k, offset] : offsets) {
    EXPECT_EQ(Find(*editor, QStringLiteral("ShowName(%1)").arg(k))->y(),
              t.Y(900 + 252 * k + offset))
        << k;
  }
  // The Print button's width at this scale is 1280 twips.
  EXPECT_EQ(Find(*editor, "PrintBtn")->width(), t.X(1280));
  ExpectEditorLaidOutApart(*editor);
}

}  // namespace
}  // namespace korrimo
