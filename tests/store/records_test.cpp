/*
 * Checks the fixed byte layouts of contact, group style and settings records, and of the 60-byte
 * text fields inside them. Offsets are read back through little-endian helpers, so each test pins
 * where a field lands. Decoding a short buffer must treat every missing byte as blank.
 */
#include "store/records.h"
#include "store/text_field.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Little-endian 32-bit value at byte offset `at`; the caller keeps `at + 4` within the buffer.
std::int32_t I32At(const QByteArray& b, int at) {
  return qFromLittleEndian<std::int32_t>(b.constData() + at);
}
std::int16_t I16At(const QByteArray& b, int at) {
  return qFromLittleEndian<std::int16_t>(b.constData() + at);
}
QByteArray Field(const QByteArray& b, int at) { return b.mid(at, kTextFieldBytes); }
// A text field as stored: the text padded with spaces to kTextFieldBytes; the text must not be
// longer than that.
QByteArray Padded(const QByteArray& text) {
  return text + QByteArray(kTextFieldBytes - text.size(), ' ');
}

// Offsets checked here: the colour at 0, the three main fields at 4, 64 and 124, and 25 extra
// colours from 184. Then come 25 names from 284, numbers from 1784 and emails from 3284, each 60
// bytes, ending at 3284 + 1500 = 4784. Each extra array is stored whole before the next one
// begins.
TEST(Records, ContactRecordLaysOutExtrasColumnByColumn) {
  ContactRecord r;
  r.MainEntry = {0x00C0C0FF, "Ann", " 555 1234", "ann@example.org"};
  r.ExtraColours[24] = 0x00FF0000;
  r.ExtraNames[1] = "Bob";
  r.ExtraNumbers[2] = "12";
  r.ExtraEmails[24] = "z@y";
  const QByteArray b = Encode(r);
  ASSERT_EQ(b.size(), 4784);
  EXPECT_EQ(I32At(b, 0), 0x00C0C0FF);
  EXPECT_EQ(Field(b, 4), Padded("Ann"));
  EXPECT_EQ(Field(b, 64), Padded(" 555 1234"));
  EXPECT_EQ(Field(b, 124), Padded("ann@example.org"));
  // ExtraColours[0] was never set, so it keeps the default kWhite.
  EXPECT_EQ(I32At(b, 184), kWhite);
  EXPECT_EQ(I32At(b, 184 + 4 * 24), 0x00FF0000);
  EXPECT_EQ(Field(b, 284 + 60), Padded("Bob"));
  EXPECT_EQ(Field(b, 1784 + 120), Padded("12"));
  EXPECT_EQ(Field(b, 3284 + 60 * 24), Padded("z@y"));
  EXPECT_EQ(DecodeContactRecord(b), r);
}

// The style record holds the name at 0 to 59, two 16-bit values at 60 and 62 and the colour at 64,
// 68 bytes in all. In settings, WindowTop and WindowLeft are 32-bit at 0 and 4 and later fields
// are 16-bit: CommonColumnGroups from 10, HotKeyChoice at 20, DataLocation at 34, and
// PrivateColumnGroups at 36, 38 and 40, for 42 bytes.
TEST(Records, GroupStyleAndSettingsOffsets) {
  const QByteArray style = Encode(GroupStyleRecord{"Family", 1, 2, 0x00808080});
  ASSERT_EQ(style.size(), 68);
  EXPECT_EQ(Field(style, 0), Padded("Family"));
  EXPECT_EQ(I16At(style, 60), 1);
  EXPECT_EQ(I16At(style, 62), 2);
  EXPECT_EQ(I32At(style, 64), 0x00808080);

  SettingsRecord s;
  s.WindowTop = -300;
  // 70000 does not fit in 16 bits, so this shows WindowLeft is stored in 32.
  s.WindowLeft = 70000;
  s.HotKeyChoice = 5;
  s.DataLocation = 0;
  s.PrivateColumnGroups = {7, 8, 9};
  const QByteArray b = Encode(s);
  ASSERT_EQ(b.size(), 42);
  EXPECT_EQ(I32At(b, 0), -300);
  EXPECT_EQ(I32At(b, 4), 70000);
  EXPECT_EQ(I16At(b, 12), 1);  // CommonColumnGroups(2)
  EXPECT_EQ(I16At(b, 20), 5);
  EXPECT_EQ(I16At(b, 34), 0);
  EXPECT_EQ(I16At(b, 40), 9);
  EXPECT_EQ(DecodeSettings(b), s);
}

TEST(Records, BlankRecordsAreWhiteAndBlank) {
  const QByteArray contact = Encode(BlankContactRecord());
  // There are twenty-six colours, the main one at 0 and ExtraColours[k − 1] at 184 + 4(k − 1), and
  // every one must be white.
  for (int k = 0; k < 26; ++k) EXPECT_EQ(I32At(contact, k == 0 ? 0 : 184 + 4 * (k - 1)), kWhite);
  // 3 main and 75 extra text fields give 78 × 60 = 4680 spaces; an exact count means no other byte
  // is a space.
  EXPECT_EQ(contact.count(' '), 78 * 60);
  const QByteArray style = Encode(BlankGroupStyleRecord());
  EXPECT_EQ(style, QByteArray(60, ' ') + QByteArray(4, '\0') + QByteArray::fromHex("ffffff00"));
}

TEST(Records, ShortBufferReadsMissingBytesAsBlank) {
  ContactRecord r;
  r.MainEntry.Name = "Cut";
  r.ExtraNames[20] = "lost";
  // Byte 300 falls inside ExtraNames[0] (284 to 343), so the main entry survives and everything
  // after it decodes as blank.
  const QByteArray cut = Encode(r).left(300);  // inside ExtraNames[0]
  const ContactRecord read = DecodeContactRecord(cut);
  EXPECT_EQ(read.MainEntry.Name, "Cut");
  EXPECT_EQ(read.ExtraNames[20], "");
  EXPECT_EQ(read.ExtraColours[24], kWhite);
  EXPECT_EQ(DecodeContactRecord(QByteArray()), BlankContactRecord());
  EXPECT_EQ(DecodeGroupStyle(QByteArray("Fam")).Colour, kWhite);
}

TEST(TextField, CodePageRoundTripsEveryByte) {
  QByteArray all;
  // Every byte from 0x21 up, so a lossy mapping of any one of them would show.
  for (int b = 0x21; b <= 0xFF; ++b) all.append(char(b));
  EXPECT_EQ(ToCodePage(FromCodePage(all)), all);
  EXPECT_EQ(FromCodePage("\x80\x9f\xe9"), QString::fromUtf8("€Ÿé"));
}

TEST(TextField, FieldsArePaddedCutAndTrimmedOnTheRight) {
  struct Case {
    QString text;
    QByteArray stored;
    QString readBack;
  };
  // Fields keep leading spaces, drop trailing ones, cut text beyond 60 bytes, and store characters
  // outside the code page as '?'.
  const Case cases[] = {
      {"Ann", Padded("Ann"), "Ann"},
      {"  lead", Padded("  lead"), "  lead"},
      {"trail  ", Padded("trail"), "trail"},
      {QString::fromUtf8("Zoë €"), Padded("Zo\xeb \x80"), QString::fromUtf8("Zoë €")},
      {QString::fromUtf8("日本"), Padded("??"), "??"},
      {QString(70, 'x'), QByteArray(60, 'x'), QString(60, 'x')},
      {"", QByteArray(60, ' '), ""},
  };
  for (const Case& c : cases) {
    char field[kTextFieldBytes];
    PutTextField(field, c.text);
    EXPECT_EQ(QByteArray(field, kTextFieldBytes), c.stored) << c.text.toStdString();
    EXPECT_EQ(GetTextField(field), c.readBack) << c.text.toStdString();
  }
}

}  // namespace
}  // namespace korrimo
