/*
 * Drives the group style dialog through real Qt widgets and events. Each test opens a dialog on a
 * record of name, bold flag, italic flag and colour, finds its parts by object name, clicks or
 * types into them, and checks what Accepted() returns. Open replaces the previous dialog, so each
 * case starts from a fresh one. The fake platform handed to every dialog records what the dialog
 * asks of the window system. A colour that is not one of HighlightPalette's entries opens the
 * dialog with no palette button checked, which lets the tests tell a kept colour from a chosen
 * one.
 */
#include "groups/group_style_dialog.h"

#include "store/palette.h"
#include "support/fake_platform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace korrimo {
namespace {

// Opening with this colour leaves all fifteen palette buttons unchecked, as
// OkStoresWhatTheDialogShows asserts, so a stored record that still carries it proves the colour
// came from the opened record and not from a button.
constexpr std::int32_t kNotInPalette = 0x00123456;

class GroupStyleDialogTest : public ::testing::Test {
 protected:
  // Assigning to form destroys the dialog from the previous call, so a loop can open one per case
  // without old dialogs staying on screen.
  GroupStyleDialog& Open(const GroupStyleRecord& style) {
    form = std::make_unique<GroupStyleDialog>(style, platform);
    form->show();
    return *form;
  }
  // findChild returns null when no widget of that type carries the name.
  template <class W>
  W* Child(const QString& name) {
    return form->findChild<W*>(name);
  }
  QLineEdit* Text1() { return Child<QLineEdit>("Text1"); }
  // Buttons are named ColorOption(0) to ColorOption(14), and the index matches HighlightPalette's:
  // Colour(13) is the one checked for a record holding HighlightPalette[13].
  QPushButton* Colour(int i) {
    return Child<QPushButton>(QStringLiteral("ColorOption(%1)").arg(i));
  }
  // Counts the ticked buttons over indices 0 to 14, so a test can assert that exactly one, or
  // none, is selected.
  int CheckedColours() {
    int count = 0;
    for (int i = 0; i < 15; ++i) count += Colour(i)->isChecked() ? 1 : 0;
    return count;
  }

  // Where a click lands on a check box: its box, or its caption beside it.
  static QPoint Part(QCheckBox* check, QStyle::SubElement part) {
    // The option copies the check box's state and caption so that the style measures the
    // rectangles it draws, and the contents rectangle spans the shown caption.
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    // The centre is in the check box's own coordinates, which is what QTest::mouseClick takes as
    // its position.
    return check->style()->subElementRect(part, &option, check).center();
  }

  test::FakePlatform platform;
  std::unique_ptr<GroupStyleDialog> form;
};

TEST_F(GroupStyleDialogTest, LoadsTheStyleItWasGiven) {
  // Bold 1 ticks BoldCheck, italic 0 leaves ItalicCheck clear, and the leading blanks reach the
  // name box unchanged.
  Open({"  Family", 1, 0, HighlightPalette[13]});
  EXPECT_EQ(Text1()->text(), "  Family");
  EXPECT_TRUE(Child<QCheckBox>("BoldCheck")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>("ItalicCheck")->isChecked());
  EXPECT_TRUE(Colour(13)->isChecked());
  EXPECT_EQ(CheckedColours(), 1);
  EXPECT_EQ(Child<QPushButton>("OKBtn")->text(), "OK");
  EXPECT_EQ(form->windowTitle(), "");
}

// Qt shows the program's name in an empty title; the platform clears it
// before the window reaches the screen.
TEST_F(GroupStyleDialogTest, ItsTitleBarIsEmpty) {
  Open({"Work", 0, 0, kWhite});
  // Exactly this dialog's window, and no other, has been untitled by the time Open returns.
  EXPECT_EQ(platform.untitledWindows, std::vector<WindowId>{form->winId()});
}

// With the dialog active, as it is for the user, so that focus moves for real.
TEST_F(GroupStyleDialogTest, ACheckBoxAnswersAClickOnItsBoxAndOnItsCaption) {
  struct Case {
    const char* check;
    QStyle::SubElement part;
    GroupStyleRecord stored;
  };
  // Each box is clicked once on its indicator and once on its caption; only the clicked flag
  // differs from the opened {"Work", 0, 0, kWhite}.
  const Case cases[] = {{"BoldCheck", QStyle::SE_CheckBoxIndicator, {"Work", 1, 0, kWhite}},
                        {"BoldCheck", QStyle::SE_CheckBoxContents, {"Work", 1, 0, kWhite}},
                        {"ItalicCheck", QStyle::SE_CheckBoxIndicator, {"Work", 0, 1, kWhite}},
                        {"ItalicCheck", QStyle::SE_CheckBoxContents, {"Work", 0, 1, kWhite}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.check) +
                 (c.part == QStyle::SE_CheckBoxIndicator ? " box" : " caption"));
    // A fresh dialog each round, so one round's tick cannot carry into the next.
    Open({"Work", 0, 0, kWhite});
    form->activateWindow();
    // The focus assertion below needs the window system to report the dialog active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* check = Child<QCheckBox>(c.check);
    QTest::mouseClick(check, Qt::LeftButton, {}, Part(check, c.part));
    EXPECT_TRUE(check->isChecked());
    // After the click, focus has moved to the widget named Holdfocus and not stayed on the check
    // box.
    EXPECT_EQ(form->focusWidget(), Child<QWidget>("Holdfocus"));
    QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(form->Accepted(), c.stored);
  }
  // A second click takes the tick away again.
  Open({"Work", 1, 0, kWhite});
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // No position is given, so the click lands at the widget's centre.
  QTest::mouseClick(Child<QCheckBox>("BoldCheck"), Qt::LeftButton);
  EXPECT_FALSE(Child<QCheckBox>("BoldCheck")->isChecked());
}

TEST_F(GroupStyleDialogTest, OkStoresWhatTheDialogShows) {
  struct Case {
    const char* why;
    QString typed;
    int colour;  // -1: none chosen
    bool italic;
    GroupStyleRecord stored;
  };
  // A sixty-first letter is typed in the last case; the stored name keeps only the first sixty.
  const QString sixty(60, u'n');
  const Case cases[] = {
      {"no palette colour selected keeps the colour",
       "Work",
       -1,
       false,
       {"Work", 1, 0, kNotInPalette}},
      {"a chosen colour", "Work", 9, false, {"Work", 1, 0, HighlightPalette[9]}},
      {"leading blanks are stored", "   Work", -1, true, {"   Work", 1, 1, kNotInPalette}},
      {"sixty characters, no sixty-first", sixty + "X", -1, false, {sixty, 1, 0, kNotInPalette}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Opened bold and with a colour outside the palette, so every stored record keeps bold 1 and,
    // unless a button is clicked, kNotInPalette.
    Open({"Untitled Group", 1, 0, kNotInPalette});
    EXPECT_EQ(CheckedColours(), 0);
    Text1()->clear();
    QTest::keyClicks(Text1(), c.typed);
    // In the chosen-colour case, clicking button 9 stores HighlightPalette[9] in place of the
    // opened colour.
    if (c.colour >= 0) QTest::mouseClick(Colour(c.colour), Qt::LeftButton);
    if (c.italic) QTest::mouseClick(Child<QCheckBox>("ItalicCheck"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(form->Accepted(), c.stored);
    // OK both hides the dialog and sets its result code to QDialog::Accepted.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
  }
}

TEST_F(GroupStyleDialogTest, AClickedChoiceLeavesTheFocusOnHoldfocus) {
  Open({"Work", 0, 0, kWhite});
  QTest::mouseClick(Child<QCheckBox>("BoldCheck"), Qt::LeftButton);
  EXPECT_TRUE(Child<QCheckBox>("BoldCheck")->isChecked());
  EXPECT_EQ(form->focusWidget(), Child<QWidget>("Holdfocus"));
}

TEST_F(GroupStyleDialogTest, EnterReleasedInTheNameBoxAccepts) {
  Open({"Untitled Group", 0, 0, kWhite});
  Text1()->clear();
  QTest::keyClicks(Text1(), "Home");
  // Return in the name box acts as OK: it stores the typed name with the opened flags and colour.
  QTest::keyClick(Text1(), Qt::Key_Return);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Accepted(), (GroupStyleRecord{"Home", 0, 0, kWhite}));
}

TEST_F(GroupStyleDialogTest, EscapeDoesNothingAndTheCloseBoxGivesNoAnswer) {
  const GroupStyleRecord given{"Untitled Group", 0, 1, kNotInPalette};
  Open(given);
  // keyClicks appends to the opened name; this text and the colour click below must both be
  // discarded.
  QTest::keyClicks(Text1(), "Changed");
  QTest::mouseClick(Colour(2), Qt::LeftButton);
  // The dialog stays open on Escape, where a plain QDialog would reject.
  QTest::keyClick(Text1(), Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  form->close();
  EXPECT_FALSE(form->isVisible());
  // A dialog closed without OK reports no record at all, neither the edited one nor the one it was
  // given.
  EXPECT_EQ(form->Accepted(), std::nullopt);
}

}  // namespace
}  // namespace korrimo
