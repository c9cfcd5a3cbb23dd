/*
 * Checks two treatments of control characters in imported text. WithoutControlCharacters turns
 * each run of them into one blank so the text fits on one line in a field. ControlCharactersShown
 * makes each one visible, so the text can be printed to a terminal as it is.
 */
#include "interchange/control_characters.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

struct Case {
  const char* what;
  QString text;
  QString oneLine;
  QString shown;
};

TEST(ControlCharacters, AreBlanksInFieldsAndVisibleOnATerminal) {
  // C0 controls and DEL are shown in caret form, such as ^[ and ^?. C1 controls, the right-to-left
  // override and the line separator are shown as <U+XXXX>. When removed, the CR LF pair and the
  // three backspaces each collapse to one blank, and a trailing control character leaves a
  // trailing blank.
  const Case cases[] = {
      {"plain text", "Ann Lee, Café", "Ann Lee, Café", "Ann Lee, Café"},
      {"a title set and the screen cleared",
       "A\x1b]0;pwned\x07"
       "B\x1b[2J",
       "A ]0;pwned B [2J",
       "A^[]0;pwned^G"
       "B^[[2J"},
      {"a forged report line", "Ann\r\nEve -> group 1, slot 1", "Ann Eve -> group 1, slot 1",
       "Ann^M^JEve -> group 1, slot 1"},
      {"backspaces and DEL", "Ann\b\b\bEve\x7f", "Ann Eve ", "Ann^H^H^HEve^?"},
      {"a NUL", QString("Ann") + QChar(0) + "Lee", "Ann Lee", "Ann^@Lee"},
      {"C1 controls: CSI and NEL", QString("A") + QChar(0x9B) + "2J" + QChar(0x85) + "B", "A 2J B",
       "A<U+009B>2J<U+0085>B"},
      {"a right-to-left override and a line separator",
       QString("Ann") + QChar(0x202E) + "eeL" + QChar(0x2028), "Ann eeL ",
       "Ann<U+202E>eeL<U+2028>"},
      {"letters beyond the BMP stay", "Ann 😀", "Ann 😀", "Ann 😀"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutControlCharacters(c.text), c.oneLine) << c.what;
    EXPECT_EQ(ControlCharactersShown(c.text), c.shown) << c.what;
  }
}

}  // namespace
}  // namespace korrimo
