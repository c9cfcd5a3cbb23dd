/*
 * Checks the Options dialog on its own: which buttons it shows checked for the settings, the byte
 * each click writes to Dial.ini, the links it calls back, how it closes, and the quick help panel
 * that follows the pointer. Form builds the dialog lazily with links that only record which one
 * ran in `called`, so a test may change state, or reset `form`, before first use. The fixture
 * keeps the data folders in temporary folders and starts with private data, function key 5 and the
 * left edge chosen. Help is driven by MoveOver, which sends a plain mouse move two pixels into a
 * control.
 */
#include "options/options_dialog.h"

#include "options/settings_rules.h"
#include "options_fixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace korrimo {
namespace {

using test::MoveOver;

// Names the three link callbacks, with None for a click that must call none.
enum class Link { None, QuickHelp, HotKey, DataSet };

class OptionsDialogTest : public test::OptionsFixture {
 protected:
  OptionsDialog& Form() {
    if (!form) {
      OptionsLinks links{[this] { called.push_back(Link::QuickHelp); },
                         [this] { called.push_back(Link::HotKey); },
                         [this] { called.push_back(Link::DataSet); }};
      form = std::make_unique<OptionsDialog>(state, std::move(links));
      form->show();
    }
    return *form;
  }
  QPushButton* Button(const QString& name) {
    auto* button = Form().findChild<QPushButton*>(name);
    // A missing button is reported as a test failure and still returned, as null.
    if (!button) ADD_FAILURE() << "no button " << name.toStdString();
    return button;
  }
  QLabel* HelpLabel(int i) {
    return Form().findChild<QLabel*>(QStringLiteral("HelpLabel(%1)").arg(i));
  }
  QWidget* Control(const QString& name) { return Form().findChild<QWidget*>(name); }

  std::vector<Link> called;
  std::unique_ptr<OptionsDialog> form;
};

// What a tooltip shows: rich text as rendered, anything else as it is.
QString Shown(const QString& tip) {
  // Text Qt does not take for rich text is returned as is; anything else is rendered to plain
  // text, so escaped markup shows as its literal characters.
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

TEST_F(OptionsDialogTest, OpeningShowsTheSettingsAndChangesNothingOnDisk) {
  state.settings.QuickHelpMode = 1;
  state.settings.ModemPort = 3;
  state.settings.AutoMinimize = 1;
  state.settings.EdgeBottom = 1;
  // Settings are saved first so there is a file to compare; opening must not rewrite it nor add
  // files to either folder.
  EXPECT_TRUE(state.SaveSettings());
  const QByteArray before = privateDir.read("Dial.ini");

  Form();

  EXPECT_EQ(privateDir.read("Dial.ini"), before);
  EXPECT_EQ(QDir(privateDir.path()).entryList(QDir::Files), QStringList{"Dial.ini"});
  EXPECT_TRUE(QDir(commonDir.path()).isEmpty());
  EXPECT_TRUE(called.empty());
  // Checked buttons follow QuickHelpMode 1, AutoMinimize 1, ModemPort 3 and EdgeBottom 1 set here,
  // plus HotKeyChoice 5, EdgeLeft 1 and DataLocation 0 from the fixture.
  for (const char* down : {"HelpOnOff(1)", "AutoMinimizeOption(1)", "FunctionOption(5)",
                           "LeftOption", "BottomOption", "DataOption(0)", "ModemOption(3)"}) {
    EXPECT_TRUE(Button(down)->isChecked()) << down;
  }
  for (const char* up : {"HelpOnOff(0)", "FunctionOption(1)", "TopOption", "RightOption",
                         "DataOption(1)", "ModemOption(0)"}) {
    EXPECT_FALSE(Button(up)->isChecked()) << up;
  }
  // The title starts with a space.
  EXPECT_EQ(Form().windowTitle(), " Options");
  EXPECT_TRUE(Form().LastHelpKey().isEmpty());
}

struct Click {
  const char* button;
  int offset;  // of the field in Dial.ini
  // The value the field must hold after the click, set into the single byte at the offset.
  int value;
  Link link;
};

// Each click saves the whole record at once, with just its field changed.
// Dial.ini is removed first, so a click that did not save would leave none.
TEST_F(OptionsDialogTest, EachControlWritesItsFieldOfDialIniByteForByte) {
  // Fields lie two bytes apart from 16 to 34 and each value fits in the byte at its offset;
  // LeftOption writes 0 because the fixture starts with the left edge ticked.
  const Click clicks[] = {
      {"HelpOnOff(1)", 16, 1, Link::QuickHelp},
      {"HelpOnOff(0)", 16, 0, Link::QuickHelp},
      {"ModemOption(7)", 18, 7, Link::None},
      {"ModemOption(0)", 18, 0, Link::None},
      {"FunctionOption(1)", 20, 1, Link::HotKey},
      {"FunctionOption(12)", 20, 12, Link::HotKey},
      {"TopOption", 22, 1, Link::None},
      {"BottomOption", 24, 1, Link::None},
      {"LeftOption", 26, 0, Link::None},
      {"RightOption", 28, 1, Link::None},
      {"AutoMinimizeOption(1)", 30, 1, Link::None},
      {"DataOption(1)", 34, 1, Link::DataSet},
      // The data set already chosen still saves and reloads.
      {"DataOption(0)", 34, 0, Link::DataSet},
  };
  EXPECT_TRUE(state.SaveSettings());
  const QByteArray before = privateDir.read("Dial.ini");
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.button);
    // Each round starts a fresh dialog from freshly saved settings, then removes the file before
    // the click.
    form.reset();
    called.clear();
    EXPECT_TRUE(state.SaveSettings());
    Form();
    QFile::remove(privateDir.file("Dial.ini"));

    QTest::mouseClick(Button(c.button), Qt::LeftButton);

    QByteArray expected = before;
    // Only the one byte at the offset may change; comparing hex shows any other byte that differs.
    expected[c.offset] = char(c.value);
    EXPECT_EQ(privateDir.read("Dial.ini").toHex(), expected.toHex());
    EXPECT_EQ(called, c.link == Link::None ? std::vector<Link>{} : std::vector<Link>{c.link});
    // Restores the settings of the first save so the next click starts from the same record.
    state.settings = DecodeSettings(before);
  }
}

TEST_F(OptionsDialogTest, ClickingTheChosenFunctionKeyAgainKeepsItChosen) {
  // Option 5 is already chosen by the fixture, so clicking it again must not untick it.
  QTest::mouseClick(Button("FunctionOption(5)"), Qt::LeftButton);
  EXPECT_TRUE(Button("FunctionOption(5)")->isChecked());
  EXPECT_EQ(state.settings.HotKeyChoice, 5);
}

// The edge check boxes are drawn as buttons: a click on the caption or near
// the border ticks one, the next takes the tick away, each saved at once.
// With the dialog active, as it is for the user, so that focus moves for real.
TEST_F(OptionsDialogTest, EveryCheckBoxAnswersClicksOnItsCaptionAndNearItsBorder) {
  // Each box is paired with a pointer to its field, so the saved record can be read back field by
  // field.
  const std::pair<const char*, SettingField> boxes[] = {
      {"TopOption", &SettingsRecord::EdgeTop},
      {"LeftOption", &SettingsRecord::EdgeLeft},
      {"RightOption", &SettingsRecord::EdgeRight},
      {"BottomOption", &SettingsRecord::EdgeBottom}};
  Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  for (const auto& [name, field] : boxes) {
    SCOPED_TRACE(name);
    QPushButton* box = Button(name);
    const QPoint caption = box->rect().center();
    // Three pixels in from the left and bottom edges: near the border rather than on the caption.
    const QPoint border(3, box->height() - 3);
    for (const QPoint at : {caption, border}) {
      const bool ticked = box->isChecked();
      QTest::mouseClick(box, Qt::LeftButton, {}, at);
      EXPECT_EQ(box->isChecked(), !ticked);
      // The saved field is 1 after a tick and 0 after the tick is taken away.
      EXPECT_EQ(DecodeSettings(privateDir.read("Dial.ini")).*field, ticked ? 0 : 1);
      // After every click, focus rests on Holdfocus.
      EXPECT_EQ(Form().focusWidget(), Control("Holdfocus"));
    }
  }
}

TEST_F(OptionsDialogTest, ThePrivateDataButtonCarriesTheUserName) {
  const std::pair<const char*, const char*> cases[] = {{"Ann", "Ann's Private Data"},
                                                       {"", "'s Private Data"},
                                                       {"<b>x</b>", "<b>x</b>'s Private Data"}};
  for (const auto& [user, caption] : cases) {
    form.reset();
    // The name is set before Button builds the dialog afresh, because the caption is made then.
    state.folders.UserName = user;
    EXPECT_EQ(Button("DataOption(0)")->text(), caption);
  }
}

TEST_F(OptionsDialogTest, TheCommonDataSetIsOfferedToAdministratorsOnly) {
  for (const bool notAdministrator : {false, true}) {
    form.reset();
    state.NotAdministrator = notAdministrator;
    EXPECT_EQ(Button("DataOption(1)")->isEnabled(), !notAdministrator);
  }
}

TEST_F(OptionsDialogTest, ComButtonsNameTheirDevice) {
  // Devices are given by port number; port 2 has none and says so.
  platform.serialDevices = {{1, "/dev/ttyACM0"}, {3, "/dev/<b>x</b>"}};
  EXPECT_EQ(Shown(Button("ModemOption(1)")->toolTip()), "/dev/ttyACM0");
  EXPECT_EQ(Shown(Button("ModemOption(2)")->toolTip()), "no device");
  // Once rendered, the device name with markup shows literally, so the tooltip escapes it.
  EXPECT_EQ(Shown(Button("ModemOption(3)")->toolTip()), "/dev/<b>x</b>");
}

TEST_F(OptionsDialogTest, CloseAndEscapeOnlyClose) {
  // The fixture never writes Dial.ini, so any file after closing would mean a save; neither way
  // may save or call a link.
  const std::pair<const char*, std::function<void(OptionsDialog&)>> ways[] = {
      {"Close", [this](OptionsDialog&) { QTest::mouseClick(Button("OKBtn"), Qt::LeftButton); }},
      {"Escape",
       [this](OptionsDialog& f) {
         QWidget* focus = f.findChild<QWidget*>("Holdfocus");
         QTest::keyPress(focus, Qt::Key_Escape);
         EXPECT_TRUE(f.isVisible()) << "closed before the key was released";
         QTest::keyRelease(focus, Qt::Key_Escape);
       }},
  };
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    form.reset();
    close(Form());
    EXPECT_FALSE(Form().isVisible());
    EXPECT_FALSE(privateDir.exists("Dial.ini"));
    EXPECT_TRUE(called.empty());
  }
}

// ---- quick help

TEST_F(OptionsDialogTest, EachGroupOfControlsShowsItsHelp) {
  // A frame, its label and its controls share one title; the Frame11 label's title is spelt "Quick
  // help".
  const std::pair<const char*, const char*> cases[] = {
      {"HelpFrame", "Quick Help"},
      {"HelpLabel(1)", "Quick Help"},
      {"Frame11Label", "Quick help"},
      {"HelpOnOff(1)", "Quick help"},
      {"AutoMinimizeOption(0)", "Auto-Minimize"},
      {"FunctionFrame", "Function Key Activation"},
      {"FunctionOption(1)", "Function Key Activation"},
      {"RightOption", "Screen Edge Button"},
      {"DataFrame", "Contact Data Location"},
      {"DataOption(1)", "Contact Data Location"},
      {"ModemFrame", "Telephone Modem Com Port"},
      {"ModemOption(4)", "Telephone Modem Com Port"},
  };
  for (const auto& [control, title] : cases) {
    // A fresh dialog for each case, so no title can be left over from an earlier case.
    form.reset();
    MoveOver(Control(control));
    EXPECT_EQ(HelpLabel(0)->text(), title) << control;
  }
}

TEST_F(OptionsDialogTest, ControlsWithoutHelpLeaveThePanel) {
  // Help is first set by a modem button; frames without help, the close button and the dialog
  // itself must leave that text.
  MoveOver(Button("ModemOption(1)"));
  const QString text = HelpLabel(1)->text();
  for (const char* control : {"EdgeFrame", "Frame11", "Frame5", "OKBtn"}) {
    MoveOver(Control(control));
    EXPECT_EQ(HelpLabel(1)->text(), text) << control;
  }
  MoveOver(&Form());
  EXPECT_EQ(HelpLabel(1)->text(), text);
}

TEST_F(OptionsDialogTest, MovingBetweenFunctionKeysDoesNotRewriteThePanel) {
  MoveOver(Button("FunctionOption(2)"));
  // Text set by hand survives, showing the panel is not rewritten while the help key stays
  // "functionframe" across the keys and their frame.
  HelpLabel(1)->setText("untouched");
  MoveOver(Button("FunctionOption(3)"));
  MoveOver(Control("FunctionFrame"));
  EXPECT_EQ(HelpLabel(1)->text(), "untouched");
  EXPECT_EQ(Form().LastHelpKey(), "functionframe");
}

TEST_F(OptionsDialogTest, ShiftCtrlOrAltOverTheDataFrameLeavesThePanel) {
  // With Shift, Ctrl or Alt held, moving over the data frame and its button keeps the modem help;
  // without a modifier the data help shows.
  for (const Qt::KeyboardModifier held :
       {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    form.reset();
    MoveOver(Button("ModemOption(0)"));
    MoveOver(Control("DataFrame"), held);
    MoveOver(Button("DataOption(0)"), held);
    EXPECT_EQ(HelpLabel(0)->text(), "Telephone Modem Com Port");
  }
  MoveOver(Button("DataOption(0)"));
  EXPECT_EQ(HelpLabel(0)->text(), "Contact Data Location");
}

TEST_F(OptionsDialogTest, HelpTextsSpeakOfThisSystem) {
  MoveOver(Control("DataFrame"));
  const QString data = HelpLabel(1)->text();
  // The data help names the real private and common folders and speaks of no other system.
  EXPECT_TRUE(data.contains(privateDir.path())) << data.toStdString();
  EXPECT_TRUE(data.contains(commonDir.path())) << data.toStdString();
  EXPECT_FALSE(data.contains("Windows")) << data.toStdString();
  MoveOver(Button("TopOption"));
  EXPECT_TRUE(HelpLabel(1)->text().contains("by using the keys Alt+Tab."));
  MoveOver(Button("FunctionOption(2)"));
  // Each function key shows this same text.
  EXPECT_EQ(HelpLabel(1)->text(),
            "You can activate the program by function key.\n\n"
            "Choose a key that you do not regularly use in other programs.");
}

}  // namespace
}  // namespace korrimo
