/*
 * Tests FilterNumberKey, which sets a refused key code to 0 and sounds the alert. It also tests a
 * QLineEdit guarded by InstallNumberFilter against typed, pasted, dropped and input-method text,
 * and CleanNumber.
 */
#include "dialing/number_filter.h"

#include "support/fake_platform.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

TEST(FilterNumberKey, AcceptsNumberCharactersAndRefusesTheRestWithTheAlert) {
  struct Case {
    int key;
    bool accepted;
  };
  // Accepted are digits, comma, hyphen, space, parentheses, 8 for backspace and 13 for Enter.
  // Refused are letters, other symbols, the control codes 3, 22 and 24 (Ctrl+C, Ctrl+V, Ctrl+X)
  // and non-ASCII characters.
  const Case cases[] = {
      {'0', true},   {'9', true},     {',', true},  {'-', true},  {' ', true},  {'(', true},
      {')', true},   {8, true},       {13, true},   {'a', false}, {'Z', false}, {'+', false},
      {'*', false},  {'#', false},    {'.', false}, {3, false},   {22, false},  {24, false},
      {0xE9, false}, {0x0663, false},  // é, an Arabic-Indic digit
  };
  for (const Case& c : cases) {
    test::FakePlatform platform;
    int key = c.key;
    FilterNumberKey(platform, key);
    EXPECT_EQ(key, c.accepted ? c.key : 0) << c.key;
    EXPECT_EQ(platform.alertCount, c.accepted ? 0 : 1) << c.key;
  }
}

TEST(FilterNumberKey, ABoxWithTheFilterTakesOnlyNumberCharacters) {
  test::FakePlatform platform;
  QLineEdit box;
  InstallNumberFilter(&box, platform);
  // The x and + are dropped, each with an alert, giving "(555) 12,3" and two alerts.
  QTest::keyClicks(&box, "(555) x1+2,3");
  EXPECT_EQ(box.text(), "(555) 12,3");
  EXPECT_EQ(platform.alertCount, 2);
  box.setText("12");
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "1");
  // Tab neither changes the text nor counts as a refused key.
  QTest::keyClick(&box, Qt::Key_Tab);  // leaves the box, silently
  EXPECT_EQ(platform.alertCount, 2);
}

TEST(FilterNumberKey, PastedDroppedAndComposedTextPassesTheFilterToo) {
  const std::pair<const char*, std::function<void(QLineEdit&, const QString&)>> ways[] = {
      {"Shift+Insert",
       [](QLineEdit& box, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {"a drop",
       [](QLineEdit& box, const QString& text) {
         QMimeData mime;
         mime.setText(text);
         const QPoint end(box.width() - 2, box.height() / 2);
         QDragEnterEvent enter(end, Qt::CopyAction, &mime, Qt::LeftButton, {});
         QApplication::sendEvent(&box, &enter);
         QDropEvent drop(end, Qt::CopyAction, &mime, Qt::LeftButton, {});
         QApplication::sendEvent(&box, &drop);
       }},
      {"an input method",
       [](QLineEdit& box, const QString& text) {
         QInputMethodEvent input;
         input.setCommitString(text);
         QApplication::sendEvent(&box, &input);
       }},
  };
  for (const auto& [way, enter] : ways) {
    SCOPED_TRACE(way);
    test::FakePlatform platform;
    QLineEdit box;
    box.resize(200, 24);
    InstallNumberFilter(&box, platform);
    box.setText("1");
    // From "2a(b)" plus a no-break space and x, only 2, ( and ) pass, so "1" becomes "12()". The
    // other four characters give four alerts, so the no-break space is refused although a plain
    // space is accepted.
    enter(box, "2a(b)\u00A0x");
    EXPECT_EQ(box.text(), "12()");
    EXPECT_EQ(platform.alertCount, 4);
  }
}

TEST(FilterNumberKey, CtrlVIsARefusedCharacterThatLeavesTheBoxAsItIs) {
  test::FakePlatform platform;
  QLineEdit box;
  InstallNumberFilter(&box, platform);
  box.setText("12");
  box.selectAll();
  QGuiApplication::clipboard()->setText("3");
  // Ctrl+V arrives as code 22, which is refused, so the clipboard is not pasted, the selected text
  // stays and one alert sounds.
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.text(), "12");
  EXPECT_EQ(platform.alertCount, 1);
}

TEST(CleanNumber, KeepsDigitsAndCommasInOrder) {
  // Everything but digits and commas goes, so "ext. 9" adds just a 9 and doubled commas stay.
  const std::pair<QString, QString> cases[] = {
      {"(12) 3-4, 5", "1234,5"},
      {"(555) 123-4567 ext. 9", "55512345679"},
      {"1,,2", "1,,2"},
      {"  +44 #20*7 ", "44207"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CleanNumber(in), out) << in.toStdString();
}

}  // namespace
}  // namespace korrimo
