/*
 * Checks ReadVCards on samples of versions 2.1, 3.0 and 4.0 in several encodings, on files of many
 * cards and on files it must refuse, and checks LooksLikeVCard on a file's start. It then writes
 * every sample's expected card with WriteVCards and reads them all back. Samples() serves both the
 * reading test and that round trip, so each expected card must also survive writing.
 */
#include "interchange/vcard.h"

#include <QList>

#include "utf16.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::Utf16;

struct Sample {
  const char* what;
  QByteArray file;
  // The card ReadVCards must give, compared whole.
  Card expected;
};

Card Named(QString name, QString number = {}, QString email = {}, QString notes = {}) {
  Card card;
  card.name = name;
  card.number = number;
  card.email = email;
  card.notes = notes;
  return card;
}

// An entry as read from another program's file: no index and no colour.
CardEntry Further(QString name, QString number, QString email = {}) {
  return {std::nullopt, name, number, email, std::nullopt};
}

// In 2.1, a soft break '=' joins quoted-printable text, "=0D=0A" becomes one line break, and N's
// given name is put first. A 3.0 fold loses one leading space, and both "\n" and "\N" escapes are
// breaks. Raw lines after a NOTE continue it, keeping a blank line inside, and text after
// END:VCARD is ignored.
std::vector<Sample> Samples() {
  Card several = Named("Ann Smith", "555 1234", "ann@example.org");
  // Each TEL and EMAIL after the first becomes an entry named after its TYPE in lowercase, and
  // PHOTO is left out.
  several.entries = {Further("cell", "555 9999"), Further("work", "", "ann@work.example")};
  Card grouped = Named("Bo", "1");
  grouped.entries = {Further("Boat", "2")};
  Card placed = Named("Cy", "1");
  // The file's #0000FF is kept as 0x00FF0000, the hex text's bytes in reverse order, while #00FF00
  // stays 0x0000FF00.
  placed.colour = 0x00FF0000;
  // Group entry5 in the file gives index 4.
  placed.entries = {{4, "Fax", "22", "", 0x0000FF00}};
  Card category = Named("Di");
  category.category = "Friends, old";
  return {
      {"2.1 quoted-printable with a soft break and CHARSET",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=\r\n"
       "=C3=BCrgen\r\nTEL;CELL:555\r\nNOTE;ENCODING=QUOTED-PRINTABLE:one=0D=0Atwo\r\nEND:VCARD\r\n",
       Named("Jürgen Müller", "555", "", "one\ntwo")},
      {"2.1 bare QUOTED-PRINTABLE in Windows-1252",
       "BEGIN:VCARD\nVERSION:2.1\nFN;CHARSET=WINDOWS-1252;QUOTED-PRINTABLE:Ren=E9\nEND:VCARD\n",
       Named("René")},
      {"3.0 folded lines and escapes",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n  Lee\r\nNOTE:a\\, b\\; c\\\\d\\nline 2\\N3\r\n"
       "END:VCARD\r\n",
       Named("Ann Lee", "", "", "a, b; c\\d\nline 2\n3")},
      {"3.0 several TEL and EMAIL",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Smith\nTEL;TYPE=HOME,VOICE:555 1234\n"
       "TEL;TYPE=CELL:555 9999\nEMAIL;TYPE=INTERNET:ann@example.org\n"
       "EMAIL;TYPE=WORK:ann@work.example\nPHOTO;ENCODING=b;TYPE=JPEG:AAAA\nEND:VCARD\n",
       several},
      {"4.0 tel: URI, name from N, UTF-8 non-Latin",
       "BEGIN:VCARD\nVERSION:4.0\nN:Иванов;Иван;;;\nTEL;VALUE=uri:tel:+1-555-0100\nEND:VCARD\n",
       Named("Иван Иванов", "+1-555-0100")},
      {"grouped properties with a label are one entry",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Bo\nTEL:1\nitem1.TEL:2\nitem1.X-ABLabel:Boat\nEND:VCARD\n",
       grouped},
      {"this program's entry groups keep their places and colours",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Cy\nTEL:1\nX-KORRIMO-COLOUR:#0000FF\n"
       "entry5.X-ABLABEL:Fax\nentry5.TEL:22\nentry5.X-KORRIMO-COLOUR:#00FF00\nEND:VCARD\n",
       placed},
      {"CATEGORIES takes the first, unescaped",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Di\nCATEGORIES:Friends\\, old,Work\nEND:VCARD\n", category},
      {"invalid UTF-8 is read as Windows-1252", "BEGIN:VCARD\nVERSION:3.0\nFN:Caf\xE9\nEND:VCARD\n",
       Named("Café")},
      {"Windows-1252 that is also valid Shift-JIS stays Windows-1252",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Concei\xE7\xE3o\nNOTE:Jo\xE3o\nEND:VCARD\n",
       Named("Conceição", "", "", "João")},
      {"Shift-JIS without CHARSET",
       "BEGIN:VCARD\nVERSION:3.0\nFN:\x8E\x52\x93\x63\x91\xBE\x98\x59\n"
       "NOTE:\x82\xE2\x82\xDC\x82\xBE\nEND:VCARD\n",
       Named("山田太郎", "", "", "やまだ")},
      {"a UTF-8 byte-order mark",
       "\xEF\xBB\xBF"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n",
       Named("Ann")},
      {"UTF-16 little-endian with its mark",
       Utf16("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Ωmega\r\nTEL:555\r\nEND:VCARD\r\n", true),
       Named("Zoë Ωmega", "555")},
      {"UTF-16 big-endian with its mark",
       Utf16("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Ωmega\r\nTEL:555\r\nEND:VCARD\r\n", false),
       Named("Zoë Ωmega", "555")},
      {"a NOTE with raw line breaks, one of them blank",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Ed\nNOTE:line one\nline two, with a: colon\n\nline four\n"
       "TEL:5\n\nEND:VCARD\n\nleft over\n",
       Named("Ed", "5", "", "line one\nline two, with a: colon\n\nline four")},
      {"a 2.1 quoted-printable NOTE with a raw line break",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Flo\r\nNOTE;ENCODING=QUOTED-PRINTABLE:caf=C3=A9\r\n"
       "second line\r\nEND:VCARD\r\n",
       Named("Flo", "", "", "café\nsecond line")},
  };
}

TEST(VCard, ReadsSamplesOfEachVersion) {
  for (const Sample& sample : Samples()) {
    const CardFile file = ReadVCards(sample.file);
    ASSERT_EQ(file.cards.size(), 1u) << sample.what;
    EXPECT_EQ(file.cards[0], sample.expected)
        << sample.what << ": got " << file.cards[0].name.toStdString() << " / "
        << file.cards[0].number.toStdString() << " / " << file.cards[0].notes.toStdString();
  }
}

// Cards are read in file order, and text with no card gives a non-empty error. LooksLikeVCard
// accepts a lowercase BEGIN after a mark and blanks.
TEST(VCard, ReadsSeveralCardsAndRefusesOtherFiles) {
  const CardFile two = ReadVCards("BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARD\n");
  ASSERT_EQ(two.cards.size(), 2u);
  EXPECT_EQ(two.cards[1].name, "B");
  EXPECT_FALSE(ReadVCards("hello\nworld").error.isEmpty());
  EXPECT_TRUE(LooksLikeVCard("\xEF\xBB\xBF  begin:vcard\r\n"));
  EXPECT_FALSE(LooksLikeVCard("Name,Telephone\r\n"));
}

// The mark before the first BEGIN must not cost that card.
TEST(VCard, AByteOrderMarkKeepsEveryCard) {
  const CardFile two = ReadVCards(
      "\xEF\xBB\xBF"
      "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n");
  ASSERT_EQ(two.cards.size(), 2u);
  EXPECT_EQ(two.cards[0].name, "A");
  EXPECT_EQ(two.cards[1].name, "B");
}

// UTF-16 with its mark is recognised in both byte orders, and a CSV header in UTF-16 is not.
TEST(VCard, RecognisesVCardsInEveryEncoding) {
  for (const bool little : {true, false}) {
    EXPECT_TRUE(LooksLikeVCard(Utf16("BEGIN:VCARD\r\nFN:A\r\n", little))) << little;
    EXPECT_FALSE(LooksLikeVCard(Utf16("Name,Telephone\r\n", little))) << little;
  }
}

// What no address book writes is refused with a reason rather than held in
// memory: more than a card can use, or more cards than an import can use.
TEST(VCard, RefusesAbsurdFiles) {
  struct Case {
    const char* what;
    QByteArray file;
    const char* error;
  };
  // Numbers, addresses and labels together count against the 1000 a card may have. Over that
  // limit, or over 100000 cards, the whole file is refused with no cards.
  const Case cases[] = {
      {"a card with 1001 numbers",
       "BEGIN:VCARD\nFN:A\n" + QByteArray("TEL:1\n").repeated(1001) + "END:VCARD\n",
       "card 1 has more than 1000 numbers, addresses and labels"},
      {"100,001 cards", QByteArray("BEGIN:VCARD\nFN:A\nEND:VCARD\n").repeated(100001),
       "more than 100000 contacts"},
  };
  for (const Case& c : cases) {
    const CardFile file = ReadVCards(c.file);
    EXPECT_TRUE(file.cards.empty()) << c.what;
    EXPECT_TRUE(file.error.contains(c.error)) << c.what << ": " << file.error.toStdString();
  }
  // Exactly 1000 numbers are read: the first is the main number and the other 999 become entries.
  const CardFile most =
      ReadVCards("BEGIN:VCARD\nFN:A\n" + QByteArray("TEL:1\n").repeated(1000) + "END:VCARD\n");
  ASSERT_EQ(most.cards.size(), 1u) << most.error.toStdString();
  EXPECT_EQ(most.cards[0].entries.size(), 999u);
}

// Each sample's expected card is written and must read back equal, with one more card added whose
// name is long and whose notes hold escape characters.
TEST(VCard, WrittenCardsReadBackTheSame) {
  std::vector<Card> cards;
  for (const Sample& sample : Samples()) {
    Card card = sample.expected;
    // Written entries always carry their place.
    for (std::size_t i = 0; i < card.entries.size(); ++i)
      card.entries[i].index = card.entries[i].index.value_or(int(i));
    cards.push_back(card);
  }
  // 200 ASCII letters around one two-byte 'é' make a line long enough to fold. The notes hold ';',
  // ',', '\' and a blank line.
  cards.push_back(Named(QString(100, 'x') + "é" + QString(100, 'y'), "1", "", "a;b,c\\d\n\ne"));
  const QByteArray written = WriteVCards(cards);
  for (const QByteArray& line : written.split('\n'))
    EXPECT_LE(line.size(), 76) << "folded at 75 bytes plus the CR";
  const CardFile read = ReadVCards(written);
  ASSERT_EQ(read.cards.size(), cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i)
    EXPECT_EQ(read.cards[i], cards[i]) << cards[i].name.toStdString();
}

}  // namespace
}  // namespace korrimo
