/*
 * Checks three steps of reading a file's text. EncodingOf guesses among UTF-8, Shift-JIS and
 * Windows-1252. TextBytes takes off a byte-order mark and brings UTF-16 to UTF-8. TextDecoder
 * gives a function that decodes bytes in a chosen encoding. The cases show Windows-1252 chosen
 * when neither UTF-8 nor Shift-JIS holds, and also for some Western texts whose bytes are valid
 * Shift-JIS as well.
 */
#include "interchange/text_decoding.h"

#include "support/printers.h"
#include "utf16.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Names each encoding so EXPECT_STREQ can report names. Windows1252 leaves the switch for the one
// return after it, so every path returns.
const char* Name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::ShiftJis:
      return "Shift-JIS";
    case TextEncoding::Windows1252:
      break;
  }
  return "Windows-1252";
}

// UTF-8 is taken only when strictly valid: overlong forms, surrogates, code points past U+10FFFF
// and a cut sequence all give Windows-1252. Shift-JIS cut inside a character gives Windows-1252 as
// well.
TEST(TextDecoding, TellsTheEncodingOfAFile) {
  struct Case {
    const char* what;
    QByteArray bytes;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"ASCII", "Name,Phone\r\nAnn,555\r\n", TextEncoding::Utf8},
      {"UTF-8", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::Utf8},
      {"an overlong UTF-8 form", "a\xC0\xAF", TextEncoding::Windows1252},
      {"a UTF-8 surrogate", "a\xED\xA0\x80", TextEncoding::Windows1252},
      {"beyond U+10FFFF", "a\xF4\x90\x80\x80", TextEncoding::Windows1252},
      {"a cut UTF-8 sequence", "a\xE2\x82", TextEncoding::Windows1252},
      {"Windows-1252 that is no Shift-JIS", "Caf\xE9,Jos\xE9\n", TextEncoding::Windows1252},
      {"Portuguese that is Shift-JIS too", "Concei\xE7\xE3o,Jo\xE3o,S\xE3o Paulo",
       TextEncoding::Windows1252},
      {"French that is Shift-JIS too", "Ren\xE9\x65 Cr\xE8me", TextEncoding::Windows1252},
      {"a curly apostrophe that is Shift-JIS too", "O\x92\x42rien", TextEncoding::Windows1252},
      {"German sharp s", "Stra\xDF\x65", TextEncoding::Windows1252},
      {"Japanese kanji", "\x8E\x52\x93\x63\x91\xBE\x98\x59", TextEncoding::ShiftJis},
      {"Japanese kanji of one kind", "\x97\xE9\x96\xD8\x89\xD4\x8E\x71", TextEncoding::ShiftJis},
      {"Japanese kana", "\x82\xE2\x82\xDC\x82\xBE", TextEncoding::ShiftJis},
      {"a full-width blank, undefined in Windows-1252", "\x8E\x52\x93\x63\x81\x40\x91\xBE\x98\x59",
       TextEncoding::ShiftJis},
      {"Shift-JIS cut in a character", "\x82\xE2\x82", TextEncoding::Windows1252},
  };
  for (const Case& c : cases) EXPECT_STREQ(Name(EncodingOf(c.bytes)), Name(c.encoding)) << c.what;
}

// Bytes without a mark come back unchanged and undecoded, and UTF-16 in either byte order comes
// back as UTF-8.
TEST(TextDecoding, TakesOffByteOrderMarks) {
  struct Case {
    const char* what;
    QByteArray file;
    QByteArray text;
  };
  const Case cases[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBFZo\xC3\xAB", "Zo\xC3\xAB"},
      {"UTF-16 little-endian", test::Utf16("Zoë Ω", true), "Zo\xC3\xAB \xCE\xA9"},
      {"UTF-16 big-endian", test::Utf16("Zoë Ω", false), "Zo\xC3\xAB \xCE\xA9"},
      {"no mark", "Zo\xEB", "Zo\xEB"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextBytes(c.file), c.text) << c.what;
}

TEST(TextDecoding, DecodesEachEncoding) {
  EXPECT_EQ(TextDecoder(TextEncoding::Utf8)("Zo\xC3\xAB"), "Zoë");
  EXPECT_EQ(TextDecoder(TextEncoding::Windows1252)("Zo\xEB \x80"), "Zoë €");
  EXPECT_EQ(TextDecoder(TextEncoding::ShiftJis)("\x8E\x52\x93\x63"), "山田");
}

}  // namespace
}  // namespace korrimo
