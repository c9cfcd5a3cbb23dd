/*
 * Unit tests of the editor's entry operations on a bare ContactRecord and of its help table, with
 * no widgets involved. WithEntries gives a record with a main entry and extra entries 2 (Ann, in a
 * palette colour) and 5 (Bob, in a colour outside it). Each case starts from a fresh copy, so one
 * case's edits never reach the next. The cases fix the rules for drop, delete, cut, copy, paste,
 * the menu and OK, the place of the entry dialog, and the exact help texts with their CRLF breaks.
 */
#include "contacteditor/entries.h"
#include "contacteditor/editor_help.h"

#include "store/palette.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace korrimo {
namespace {

constexpr std::int32_t kYellow = 0x0080FFFF;  // in the palette
constexpr std::int32_t kOdd = 0x00123456;     // outside it

const ContactEntry kAnn{kYellow, "Ann", "555 1234", "ann@example.org"};
// Bob has a number but no email, and his colour is off the palette, which the copy case needs.
const ContactEntry kBob{kOdd, "Bob", "777", ""};

ContactRecord WithEntries() {
  ContactRecord record;
  record.MainEntry = {kWhite, "Main", "1", "m@example.org"};
  SetExtraEntry(record, 2, kAnn);
  SetExtraEntry(record, 5, kBob);
  return record;
}

// A drop onto the same entry or onto a filled one returns false and leaves the record equal to
// before. Drops onto the empty entries 0 and 24 move the entry whole and leave the main entry
// alone.
TEST(Entries, ADropMovesOnlyOntoAnotherEmptyEntry) {
  struct Case {
    int from, to;
    bool moves;
  };
  for (const Case& c : {Case{2, 2, false}, Case{2, 5, false}, Case{5, 2, false}, Case{2, 0, true},
                        Case{5, 24, true}}) {
    SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
    ContactRecord record = WithEntries();
    const ContactRecord before = record;
    EXPECT_EQ(DropOnEntry(record, c.from, c.to), c.moves);
    if (!c.moves) {
      EXPECT_EQ(record, before);
      continue;
    }
    EXPECT_EQ(ExtraEntry(record, c.to), ExtraEntry(before, c.from));
    EXPECT_EQ(ExtraEntry(record, c.from), ContactEntry{});
    // The vacated entry gets kWhite as its colour, not just blank text.
    EXPECT_EQ(record.ExtraColours[c.from], kWhite);
    EXPECT_EQ(record.MainEntry, before.MainEntry);
  }
}

TEST(Entries, DeleteClearsTheEntryToWhiteBlanks) {
  ContactRecord record = WithEntries();
  DeleteEntry(record, 2);
  EXPECT_TRUE(ExtraEmpty(record, 2));
  EXPECT_EQ(ExtraEntry(record, 2), ContactEntry{});
  EXPECT_EQ(ExtraEntry(record, 5), kBob);
}

// Cut and copy follow whether entry k is filled. Paste needs an empty entry and a clipboard name
// with something besides blanks, so "   " offers nothing, while " Zed" offers paste.
TEST(Entries, TheMenuOffersCutAndCopyOnAFilledEntryAndPasteOnlyWithSomethingToPaste) {
  struct Case {
    int k;
    QString clipboardName;
    EntryMenu menu;
  };
  const ContactRecord record = WithEntries();
  for (const Case& c : {Case{2, "", {true, true, false}}, Case{2, "Zed", {true, true, false}},
                        Case{0, "", {false, false, false}}, Case{0, "   ", {false, false, false}},
                        Case{0, " Zed", {false, false, true}}}) {
    SCOPED_TRACE(std::to_string(c.k) + " '" + c.clipboardName.toStdString() + "'");
    ContactEntry clipboard;
    clipboard.Name = c.clipboardName;
    EXPECT_EQ(EntryMenuFor(record, c.k, clipboard), c.menu);
  }
}

// Cut puts the stored colour on the clipboard, while copy puts the shown one. For Bob's
// off-palette kOdd the shown colour is kWhite, so copying entry 5 gives kWhite. Only cut empties
// the entry.
TEST(Entries, CutTakesTheStoredColourAndCopyTheShownOne) {
  struct Case {
    bool cut;
    int k;
    std::int32_t clipboardColour;
  };
  for (const Case& c : {Case{true, 2, kYellow}, Case{false, 2, kYellow}, Case{true, 5, kOdd},
                        Case{false, 5, kWhite}}) {
    SCOPED_TRACE(std::string(c.cut ? "cut " : "copy ") + std::to_string(c.k));
    ContactRecord record = WithEntries();
    const ContactEntry original = ExtraEntry(record, c.k);
    ContactEntry clipboard;
    if (c.cut) {
      CutEntry(record, c.k, clipboard);
    } else {
      CopyEntry(record, c.k, clipboard);
    }
    EXPECT_EQ(clipboard.Colour, c.clipboardColour);
    EXPECT_EQ(clipboard.Name, original.Name);
    EXPECT_EQ(clipboard.Number, original.Number);
    EXPECT_EQ(clipboard.Email, original.Email);
    EXPECT_EQ(ExtraEmpty(record, c.k), c.cut);
  }
}

// Paste does not use up the clipboard. Two pastes give two copies of Bob, off-palette colour
// included, and the clipboard still equals kBob.
TEST(Entries, PasteCopiesTheClipboardAndKeepsItForAnotherPaste) {
  ContactRecord record = WithEntries();
  ContactEntry clipboard;
  CutEntry(record, 5, clipboard);
  PasteEntry(record, 7, clipboard);
  PasteEntry(record, 8, clipboard);
  EXPECT_EQ(ExtraEntry(record, 7), kBob);
  EXPECT_EQ(ExtraEntry(record, 8), kBob);
  EXPECT_EQ(clipboard, kBob);
}

// Only an exactly empty name becomes Untitled, so a blank-only name is stored as typed. With no
// chosen colour the old kOdd stays. Number and email come from the edit in every case.
TEST(Entries, OkStoresUntitledForAnEmptyNameAndKeepsTheColourWhenNoneIsChosen) {
  struct Case {
    QString name;
    std::optional<std::int32_t> chosen;
    ContactEntry stored;
  };
  const ContactEntry old{kOdd, "Old", "1", "o@x"};
  for (const Case& c : {Case{"", kWhite, {kWhite, "Untitled", "2", "e"}},
                        Case{"  ", std::nullopt, {kOdd, "  ", "2", "e"}},
                        Case{"New ", kYellow, {kYellow, "New ", "2", "e"}}}) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(EditedEntry(old, c.name, "2", "e", c.chosen), c.stored);
  }
}

// The x coordinate is the editor's right edge minus the dialog width: 100 + 800 - 200 = 700. The y
// coordinate starts at the editor's top plus 300 (50 + 300 = 350) and moves up so that the
// dialog's bottom does not pass lowest. With lowest 649 that gives 649 - 300 = 349; with 700, or
// no limit, it stays at 350.
TEST(Entries, TheDialogLinesUpWithTheEditorsRightEdgeAndStaysAboveTheMainWindowsBottom) {
  struct Case {
    std::optional<int> lowest;
    QPoint place;
  };
  const QRect editor(100, 50, 800, 600);
  for (const Case& c :
       {Case{std::nullopt, {700, 350}}, Case{700, {700, 350}}, Case{649, {700, 349}}}) {
    EXPECT_EQ(EntryEditorPlace(editor, 300, QSize(200, 300), c.lowest), c.place);
  }
}

// Linear search by key. An unknown key throws, so the test fails with the key named instead of
// reading a bad entry.
const HelpEntry& Help(const char* key) {
  for (const HelpEntry& entry : EditorHelpTable()) {
    if (std::string(entry.key) == key) return entry;
  }
  throw std::runtime_error(std::string("no help for ") + key);
}

// The table stores CRLF pairs; the widget test expects the same text shown with bare LF.
TEST(EditorHelp, TheNumberTextHasItsSingleAndDoubleLineBreaks) {
  EXPECT_STREQ(Help("number").text,
               "Numbers can be formatted with spaces,dashes or brackets\r\n\r\n"
               "International dialing codes must be entered in full, ie 001 not +1\r\n\r\n"
               "If you need a delay to get an outside line, use one or more commas - One comma = "
               "2 seconds approx.\r\n\r\nExamples\r\n9,234 234 2345\r\n(234) 234 2345\r\n"
               "234-234-2345");
}

// Several short keys share a title with long ones, such as e and email, or d and dial; bl has an
// empty title and an empty text.
TEST(EditorHelp, EveryKeyHasItsTitle) {
  struct Case {
    const char* key;
    const char* title;
  };
  for (const Case& c :
       {Case{"help", "Quick Help"}, Case{"contact", "Contact Name"}, Case{"em", "Email Address"},
        Case{"email", "Email Button"}, Case{"e", "Email Button"}, Case{"d", "Dial Button"},
        Case{"dial", "Dial Button"}, Case{"color", "Highlight Color"}, Case{"s", "Exit Button"},
        Case{"txt", "Freehand Notes"}, Case{"pr", "Print the Notes"},
        Case{"sf", "Additional Numbers"}, Case{"ss", "Additional Contacts"},
        Case{"trash", "Trash Area"}, Case{"bl", ""}}) {
    EXPECT_STREQ(Help(c.key).title, c.title) << c.key;
  }
  EXPECT_STREQ(Help("bl").text, "");
  EXPECT_STREQ(Help("contact").text,
               "Enter or edit the contact name here.\r\n\r\n"
               "The contact name is what is shown in the main window.\r\n\r\n");
}

}  // namespace
}  // namespace korrimo
