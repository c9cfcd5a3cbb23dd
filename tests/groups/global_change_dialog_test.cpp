/*
 * Exercises GlobalChangeDialog, the form that replaces one phone number or one email address with
 * another across the stored groups. The fixture stores Ann in slot 2 of group 4, then shows the
 * form and waits until it is active, counting each call of the reload callback. The tests type
 * into the old and new boxes, press OKN or OKE, and check the stored entry, the alerts and
 * messages recorded by the fake platform, focus and the form's layout.
 */
#include "groups/global_change_dialog.h"

#include "store/group_files.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace korrimo {
namespace {

class GlobalChangeDialogTest : public ::testing::Test {
 protected:
  GlobalChangeDialogTest() {
    platform.twipsPerPixel = 15;
    // At 15 twips per pixel the screen is 1280 by 960 pixels, so a 414 by 200 form centred on it
    // sits at (433, 380).
    platform.screenTwips = QSize(19200, 14400);
    state.DataFolder = dir.path();
    ContactRecord ann;
    ann.MainEntry = {kWhite, "Ann", "12 34", "Ann@Example.org"};
    EXPECT_TRUE(WriteContact(dir.path(), 4, 2, ann));
    form = std::make_unique<GlobalChangeDialog>(state, [this] { ++reloads; });
    form->show();
    form->activateWindow();
    // Tests that send focus-moving keys depend on an active window, so they assert this flag
    // first.
    active = QTest::qWaitForWindowActive(form.get());
  }
  QLineEdit* Box(const char* name) { return form->findChild<QLineEdit*>(name); }
  QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(name); }
  ContactEntry Stored() { return *ReadMainEntry(dir.path(), 4, 2); }

  test::TempFolder dir;
  test::FakePlatform platform;
  State state{platform};
  int reloads = 0;
  bool active = false;
  std::unique_ptr<GlobalChangeDialog> form;
};

TEST_F(GlobalChangeDialogTest, IsLaidOutAsDesigned) {
  EXPECT_EQ(form->windowTitle(), " Korrimo");
  EXPECT_EQ(form->size(), QSize(414, 200));
  EXPECT_EQ(form->pos(), QPoint(433, 380)) << "centred";
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form->findChild<QGroupBox*>("NumberFrame")->title(), " Change Phone Number ");
  EXPECT_EQ(form->findChild<QGroupBox*>("AddressFrame")->title(), " Change Email Address");
  const std::pair<const char*, const char*> labels[] = {{"label1(0)", "Old Number"},
                                                        {"label1(1)", "New Number"},
                                                        {"label1(2)", "New Address"},
                                                        {"label1(3)", "Old Address"}};
  for (const auto& [name, text] : labels) EXPECT_EQ(form->findChild<QLabel*>(name)->text(), text);
  for (const char* name : {"OldN", "NewN", "OldA", "NewA"}) EXPECT_EQ(Box(name)->maxLength(), 60);
  EXPECT_EQ(Button("OKN")->text(), "OK");
  EXPECT_EQ(Button("OKE")->text(), "OK");
}

TEST_F(GlobalChangeDialogTest, NumberBoxesRefuseLettersWithTheAlertAndAddressBoxesTakeThem) {
  const struct {
    const char* box;
    const char* kept;
    int alerts;
  } cases[] = {{"OldN", "(1) 2-3,4", 2},
               {"NewN", "(1) 2-3,4", 2},
               {"OldA", "(1) a2-3,b4", 0},
               {"NewA", "(1) a2-3,b4", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    platform.alertCount = 0;
    // Typing "(1) a2-3,b4" into a number box drops the two letters with one alert each, and keeps
    // blanks, brackets, hyphens and the comma.
    QTest::keyClicks(Box(c.box), "(1) a2-3,b4");
    EXPECT_EQ(Box(c.box)->text(), c.kept);
    EXPECT_EQ(platform.alertCount, c.alerts);
  }
}

TEST_F(GlobalChangeDialogTest, KeysMoveBetweenTheOldAndTheNewBoxAndSelectTheirText) {
  ASSERT_TRUE(active);
  // Each box holds its own name, so the selected text shows which box received the focus.
  for (const char* name : {"OldN", "NewN", "OldA", "NewA"}) Box(name)->setText(name);
  const struct {
    const char* from;
    Qt::Key key;
    const char* to;
  } moves[] = {
      {"OldN", Qt::Key_Return, "NewN"}, {"OldN", Qt::Key_Enter, "NewN"},
      {"OldN", Qt::Key_Down, "NewN"},   {"NewN", Qt::Key_Up, "OldN"},
      {"OldN", Qt::Key_Up, "OldN"},     {"NewN", Qt::Key_Return, "NewN"},
      {"OldA", Qt::Key_Return, "NewA"}, {"OldA", Qt::Key_Down, "NewA"},
      {"NewA", Qt::Key_Up, "OldA"},     {"NewA", Qt::Key_Down, "NewA"},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(std::string(m.from) + " " + std::to_string(m.key));
    Box(m.from)->setFocus();
    Box(m.from)->deselect();
    QTest::keyPress(Box(m.from), m.key);
    // Focus must not move on the press, only on the release, which the next check observes.
    EXPECT_TRUE(Box(m.from)->hasFocus()) << "acted on the press";
    QTest::keyRelease(Box(m.from), m.key);
    EXPECT_TRUE(Box(m.to)->hasFocus());
    const bool moved = std::string(m.from) != m.to;
    // A move selects all of the target's text, while a key that leaves the focus in place selects
    // nothing.
    EXPECT_EQ(Box(m.to)->selectedText(), moved ? m.to : "") << "the whole text, on focus only";
  }
  // Escape must not close the form, and none of the keys above may have run a change.
  QTest::keyClick(Box("OldA"), Qt::Key_Escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(platform.messages.size(), 0u) << "Enter runs no change";
}

TEST_F(GlobalChangeDialogTest, EachOkChangesReloadsBeepsReportsAndStaysOpen) {
  const struct {
    const char* oldBox;
    const char* oldText;
    const char* newBox;
    const char* newText;
    const char* ok;
    QString ContactEntry::*field;
    const char* stored;
  } changes[] = {{"OldN", "(12) 3-4", "NewN", " 99", "OKN", &ContactEntry::Number, "99"},
                 {"OldA", " ann@EXAMPLE.org ", "NewA", "ann@example.net", "OKE",
                  &ContactEntry::Email, "ann@example.net"}};
  std::size_t done = 0;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.ok);
    QTest::keyClicks(Box(c.oldBox), c.oldText);
    QTest::keyClicks(Box(c.newBox), c.newText);
    QTest::mouseClick(Button(c.ok), Qt::LeftButton);
    // done counts the OKs so far: reloads, alerts and messages must each grow by one per OK.
    ++done;
    EXPECT_EQ(Stored().*c.field, c.stored);
    EXPECT_EQ(reloads, int(done));
    EXPECT_EQ(platform.alertCount, int(done));
    ASSERT_EQ(platform.messages.size(), done);
    EXPECT_EQ(platform.messages.back().title, " Korrimo");
    EXPECT_EQ(platform.messages.back().text, " 1 changes made.");
    // After an OK the focus goes to the Holdfocus widget, away from the button.
    EXPECT_EQ(form->focusWidget(), form->findChild<QWidget*>("Holdfocus"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Box(c.oldBox)->text(), c.oldText) << "the boxes keep their text";
  }

  // A release away from OKN changes nothing; the right button counts too.
  QTest::mouseRelease(Button("OKN"), Qt::LeftButton, {}, QPoint(-5, -5));
  // The release at (-5, -5) lies outside OKN, so it runs no change and adds no message.
  EXPECT_EQ(platform.messages.size(), 2u);
  // The boxes still hold "(12) 3-4", but the stored number is now "99", so this run finds nothing
  // and reports zero changes.
  QTest::mouseClick(Button("OKN"), Qt::RightButton);
  ASSERT_EQ(platform.messages.size(), 3u);
  EXPECT_EQ(platform.messages[2].text, " 0 changes made.");
}

// An old number without digits would match every number without digits in
// every group: it is refused with the alert alone, as is an empty old address.
TEST_F(GlobalChangeDialogTest, AnOldTextThatIsNoTextIsRefusedWithTheAlertAndChangesNothing) {
  ContactRecord bob;
  bob.MainEntry = {kWhite, "Bob", "n/a", ""};
  bob.ExtraNames[0] = "Office";
  bob.ExtraNumbers[0] = "ask Bob";
  // Bob's number and additional entry hold no digits, and he sits in slot 0 of group 0 and slot 29
  // of group 99, where a refused old text would otherwise find him.
  EXPECT_TRUE(WriteContact(dir.path(), 0, 0, bob));
  EXPECT_TRUE(WriteContact(dir.path(), 99, 29, bob));
  // Snapshots every file's bytes in the data folder, so any changed byte, or any file added or
  // removed, shows in the comparison.
  const auto files = [this] {
    QMap<QString, QByteArray> bytes;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
      bytes[name] = dir.read(name);
    return bytes;
  };
  const QMap<QString, QByteArray> before = files();
  const struct {
    const char* oldBox;
    const char* oldText;
    const char* newBox;
    const char* ok;
  } refused[] = {{"OldN", "", "NewN", "OKN"},
                 {"OldN", "( - )", "NewN", "OKN"},
                 {"OldN", "  ", "NewN", "OKN"},
                 {"OldA", "", "NewA", "OKE"},
                 {"OldA", "   ", "NewA", "OKE"}};
  int alerts = 0;
  for (const auto& r : refused) {
    SCOPED_TRACE(std::string(r.ok) + " \"" + r.oldText + "\"");
    Box(r.oldBox)->clear();
    QTest::keyClicks(Box(r.oldBox), r.oldText);
    // The old box must hold the text exactly, blanks and brackets included, because number boxes
    // refuse only letters.
    ASSERT_EQ(Box(r.oldBox)->text(), r.oldText);
    // A valid new text, so that only the old text can cause the refusal.
    Box(r.newBox)->setText("555");
    QTest::mouseClick(Button(r.ok), Qt::LeftButton);
    // Each refusal adds exactly one alert and no message, reload or file change, and the form
    // stays open.
    EXPECT_EQ(platform.alertCount, ++alerts);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(GlobalChangeDialogTest, TheKeyboardGivesTheAddressChange) {
  ASSERT_TRUE(active);
  QTest::keyClicks(Box("OldA"), "ann@example.org");
  Box("NewA")->setFocus();
  QTest::keyClicks(Box("NewA"), "ann@example.net");
  // Tab from NewA must land on OKE, and Space on it must run the address change just as a click
  // would.
  QTest::keyClick(Box("NewA"), Qt::Key_Tab);
  ASSERT_EQ(form->focusWidget(), Button("OKE"));
  QTest::keyClick(Button("OKE"), Qt::Key_Space);
  EXPECT_EQ(Stored().Email, "ann@example.net");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages.back().text, " 1 changes made.");
}

}  // namespace
}  // namespace korrimo
