/*
 * Builds each window of the program on a fake platform with a temporary data folder and expects
 * every caption in it to fit. Where a window's text varies, a test first puts in the longest text
 * it may show, since the first text shown is not always the widest.
 */
#include "ui/caption_fit.h"

#include "contacteditor/contact_editor.h"
#include "contacteditor/editor_help.h"
#include "contacteditor/entry_editor.h"
#include "dialing/dialing_notice.h"
#include "groups/global_change_dialog.h"
#include "groups/group_picker.h"
#include "groups/group_style_dialog.h"
#include "mainwindow/edge_button.h"
#include "mainwindow/main_window.h"
#include "options/about_dialog.h"
#include "options/options_dialog.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Every window as it is first shown on a 96-dpi screen, where the designed
// places are tightest for the fonts.
class CaptionFit : public ::testing::Test {
 protected:
  CaptionFit() {
    // At 1440 twips per inch, 15 twips per pixel is 96 pixels per inch.
    platform.twipsPerPixel = 15;
    // Both data folders lie in the test's temporary folder.
    state.folders.PrivateDataFolder = data.path();
    state.DataFolder = data.path();
    state.EditTarget = ListSlot::InColumn(Column(1), 0);
  }
  void ExpectEveryCaptionFits(const QWidget& window) {
    // The window's object name goes with a failure, naming which window the list belongs to.
    EXPECT_EQ(test::CaptionsThatDoNotFit(window), QStringList())
        << window.objectName().toStdString();
  }

  test::FakePlatform platform;
  test::TempFolder data;
  // Built from platform and declared after it, so the platform exists first.
  State state{platform};
};

TEST_F(CaptionFit, MainWindow) {
  MainWindow mainWindow(state, " Korrimo");
  mainWindow.LoadColumns();
  // The small-font layout is applied before measuring, so the main window's captions are checked
  // in it.
  mainWindow.ApplySmallFontLayout();
  ExpectEveryCaptionFits(mainWindow);
}

TEST_F(CaptionFit, ContactEditor) {
  ContactEditor editor(state, "", "", "", EditorLinks{});
  ExpectEveryCaptionFits(editor);
}

TEST_F(CaptionFit, ContactEditorWithEachHelpText) {
  ContactEditor editor(state, "", "", "", EditorLinks{});
  for (const HelpEntry& entry : EditorHelpTable()) {
    editor.findChild<QLabel*>("HelpLabel(0)")->setText(entry.title);
    editor.findChild<QLabel*>("HelpLabel(1)")->setText(QString(entry.text).replace("\r\n", "\n"));
    // Traces the help key, as one editor is checked once for each entry of the table.
    SCOPED_TRACE(entry.key);
    ExpectEveryCaptionFits(editor);
  }
}

TEST_F(CaptionFit, EntryDialog) {
  EntryEditor dialog(platform, Twips(15, 15), ContactEntry{}, kWhite, nullptr);
  ExpectEveryCaptionFits(dialog);
}

TEST_F(CaptionFit, DialingWindowWithTheLongestNumber) {
  // Twenty-five characters of digits and commas, passed as the longest number the window must
  // show.
  DialingNotice form(platform, "1234567890,1234567890,123");
  ExpectEveryCaptionFits(form);
}

TEST_F(CaptionFit, GroupNameDialog) {
  GroupStyleRecord style{"Untitled Group", 1, 1, kWhite};
  GroupStyleDialog form(style, platform);
  ExpectEveryCaptionFits(form);
}

TEST_F(CaptionFit, GlobalChangeDialog) {
  GlobalChangeDialog form(state, [] {});
  ExpectEveryCaptionFits(form);
}

TEST_F(CaptionFit, GroupPickerWithItsLongestHelp) {
  GroupPicker picker(state, Column(1));
  picker.findChild<QLabel*>("Helplabel")
      ->setText("Already displayed in another column. - Drag to move.");
  ExpectEveryCaptionFits(picker);
}

TEST_F(CaptionFit, EdgeButton) {
  EdgeButton form(Twips(15, 15), [] {});
  ExpectEveryCaptionFits(form);
}

TEST_F(CaptionFit, OptionsWithALongUserName) {
  // A thirty-character user name, set before the dialog is built.
  state.folders.UserName = "administrator-of-this-computer";
  OptionsDialog form(state, OptionsLinks{});
  ExpectEveryCaptionFits(form);
}

TEST_F(CaptionFit, AboutBox) {
  AboutDialog form(state, QPoint(0, 0));
  ExpectEveryCaptionFits(form);
}

}  // namespace
}  // namespace korrimo
