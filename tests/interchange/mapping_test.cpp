// How the fields of other programs' files become a record's: the main
// e-mail address, entry labels, numbers in the dialler's notation, names of
// one line, and what an import reports as not fitting.
#include "interchange/csv.h"
#include "interchange/fit.h"
#include "interchange/labels.h"
#include "interchange/number_notation.h"
#include "interchange/transfer.h"
#include "interchange/vcard.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// DiallerNumber turns a tel: URI's ext parameter into two commas and the extension, and drops
// other parameters. Each 'p', 'w' or ';', in either case, becomes one comma, and the spaces around
// it stay: "555 1234 w 42" gives "555 1234 , 42". Letters, "ext." text and commas already there
// are kept.
TEST(Mapping, NumbersInTheDiallersNotation) {
  const std::pair<QString, QString> cases[] = {
      {"+1-418-656-9254;ext=102", "+1-418-656-9254,,102"},
      {"+1-418-656-9254;EXT=7;isub=1", "+1-418-656-9254,,7"},
      {"7042;phone-context=example.com", "7042"},
      {"5551234p42", "5551234,42"},
      {"555 1234 w 42", "555 1234 , 42"},
      {"555-1234PP9W1", "555-1234,,9,1"},
      {"5551234;42", "5551234,42"},
      {"1-800-FLOWERS", "1-800-FLOWERS"},
      {"555-1234 ext. 9", "555-1234 ext. 9"},
      {"(555) 123-4567", "(555) 123-4567"},
      {"9,234 234 2345", "9,234 234 2345"},
      {"", ""},
  };
  for (const auto& [file, dialler] : cases)
    EXPECT_EQ(DiallerNumber(file), dialler) << file.toStdString();
}

// PhoneFileNumber writes each comma as 'p' in a number of digits and punctuation, while a number
// with letters keeps its comma. DiallerNumber must turn each result back into the dialler's text.
TEST(Mapping, PausesAreWrittenAsPhonesWriteThem) {
  const std::pair<QString, QString> cases[] = {
      {"555-1234,,,42", "555-1234ppp42"},
      {"+1-418-656-9254,,102", "+1-418-656-9254pp102"},
      {"1-800-FLOWERS,5", "1-800-FLOWERS,5"},
      {"(555) 123-4567", "(555) 123-4567"},
  };
  for (const auto& [dialler, file] : cases) {
    EXPECT_EQ(PhoneFileNumber(dialler), file);
    EXPECT_EQ(DiallerNumber(file), dialler) << "and back";
  }
}

// PlainLabel takes the _$!<...>!$_ wrapping off a label and splits compound names into words, so
// "HomeFAX" becomes "Home fax". Other text, a wrapping left open and the empty label come back as
// they are.
TEST(Mapping, ApplesLabelsInPlainWords) {
  const std::pair<QString, QString> cases[] = {
      {"_$!<AssistantPhone>!$_", "Assistant"},
      {"_$!<Mobile>!$_", "Mobile"},
      {"_$!<HomeFAX>!$_", "Home fax"},
      {"_$!<WorkFAX>!$_", "Work fax"},
      {"_$!<iPhone>!$_", "iPhone"},
      {"_$!<Other>!$_", "Other"},
      {"_$!<MainPhone>!$_", "Main phone"},
      {"Boat", "Boat"},
      {"_$!<Not closed", "_$!<Not closed"},
      {"", ""},
  };
  for (const auto& [label, words] : cases)
    EXPECT_EQ(PlainLabel(label), words) << label.toStdString();
}

// What a sample of another program's file becomes in the record.
struct Sample {
  const char* what;
  // Given to ReadCards, which reads the vCard and CSV samples alike.
  QByteArray file;
  // The expected main entry's name, number and e-mail address after FitCard.
  QString name;
  QString number;
  QString email;
  CardEntry entry;  // the first further entry; its index is not compared
};

// In both Outlook samples the preferred address is an Exchange one. The real address becomes the
// main e-mail, and the Exchange address goes to the first entry cut to its first 60 characters. In
// the CSV sample that entry is named after the "E-mail 2 Address" column. Samples with no further
// entry expect an empty first entry.
std::vector<Sample> Samples() {
  const QByteArray exchange =
      "/o=ExchangeLabs/ou=Exchange Administrative Group (FYDIBOHF23SPDLT)/cn=Recipients/"
      "cn=0a1b2c3d4e5f-ann.lee";
  return {
      {"Outlook: an Exchange address first, the real one after",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Ann\r\nFN:Ann Lee\r\nEMAIL;PREF;INTERNET:" + exchange +
           "\r\nEMAIL;INTERNET:ann@example.org\r\nEND:VCARD\r\n",
       "Ann Lee",
       "",
       "ann@example.org",
       {std::nullopt, "", "", QString(exchange).left(60), std::nullopt}},
      {"Outlook CSV: the same in columns",
       "First Name,Last Name,E-mail Address,E-mail Type,E-mail 2 Address\r\nAnn,Lee," + exchange +
           ",EX,ann@example.org\r\n",
       "Ann Lee",
       "",
       "ann@example.org",
       {std::nullopt, "E-mail 2 Address", "", QString(exchange).left(60), std::nullopt}},
      {"Apple: a labelled assistant's number",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Bo\nTEL;type=CELL:1\nitem1.TEL:2\n"
       "item1.X-ABLabel:_$!<AssistantPhone>!$_\nEND:VCARD\n",
       "Bo",
       "1",
       "",
       {std::nullopt, "Assistant", "2", "", std::nullopt}},
      {"4.0: a tel: URI with an extension",
       "BEGIN:VCARD\nVERSION:4.0\nFN:Cy\nTEL;VALUE=uri:tel:+1-418-656-9254;ext=102\n"
       "TEL;TYPE=work:555 1234p42\nEND:VCARD\n",
       "Cy",
       "+1-418-656-9254,,102",
       "",
       {std::nullopt, "work", "555 1234,42", "", std::nullopt}},
      {"Android: pause and wait letters",
       "BEGIN:VCARD\nVERSION:2.1\nN:;Di;;;\nTEL;CELL:+4930123w9p1\nEND:VCARD\n",
       "Di",
       "+4930123,9,1",
       "",
       {}},
      {"a card with only an organisation is named after it",
       "BEGIN:VCARD\nVERSION:3.0\nFN:\nN:;;;;\nORG:Acme Plumbing;Sales\nTEL:555 0100\nEND:VCARD\n",
       "Acme Plumbing",
       "555 0100",
       "",
       {}},
      {"hostile: escapes and line breaks in a name",
       "BEGIN:VCARD\nVERSION:3.0\nFN:Ann\\nBo -> group 1\\, slot 1\x1b]0;x\x07\x1b[2J\bEve\n"
       "END:VCARD\n",
       "Ann Bo -> group 1, slot 1 ]0;x [2J Eve",
       "",
       "",
       {}},
  };
}

// Only the first further entry is compared.
TEST(Mapping, SamplesBecomeTheRightFields) {
  for (const Sample& sample : Samples()) {
    const CardFile file = ReadCards(sample.file);
    ASSERT_EQ(file.cards.size(), 1u) << sample.what << ": " << file.error.toStdString();
    const ContactRecord record = FitCard(file.cards[0]).record;
    EXPECT_EQ(record.MainEntry.Name, sample.name) << sample.what;
    EXPECT_EQ(record.MainEntry.Number, sample.number) << sample.what;
    EXPECT_EQ(record.MainEntry.Email, sample.email) << sample.what;
    EXPECT_EQ(record.ExtraNames[0], sample.entry.name) << sample.what;
    EXPECT_EQ(record.ExtraNumbers[0], sample.entry.number) << sample.what;
    EXPECT_EQ(record.ExtraEmails[0], sample.entry.email) << sample.what;
  }
}

// Google's CSV marks a preferred type with "* ", which the entry name drops, and joins several
// values in one cell with " ::: ". The first value goes to the main number, and the second becomes
// an entry named after the cell's type. A row with no name is named after its organisation.
TEST(Mapping, GoogleEntriesAreNamedAfterTheirType) {
  const CardFile file = ReadCsv(
      "Name,Organization 1 - Name,Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,"
      "E-mail 1 - Type,E-mail 1 - Value\r\n"
      "Ann Lee,,* Mobile,555 1 ::: 555 2,Work,555 3,* Home,ann@example.org\r\n"
      ",Acme,,555 4,,,,\r\n");
  ASSERT_EQ(file.cards.size(), 2u) << file.error.toStdString();
  const ContactRecord ann = FitCard(file.cards[0]).record;
  EXPECT_EQ(ann.MainEntry.Number, "555 1");
  EXPECT_EQ(std::pair(ann.ExtraNames[0], ann.ExtraNumbers[0]),
            std::pair(QString("Mobile"), QString("555 2")));
  EXPECT_EQ(std::pair(ann.ExtraNames[1], ann.ExtraNumbers[1]),
            std::pair(QString("Work"), QString("555 3")));
  const ContactRecord acme = FitCard(file.cards[1]).record;
  EXPECT_EQ(acme.MainEntry.Name, "Acme");
  EXPECT_EQ(acme.MainEntry.Number, "555 4");
}

// A text with characters outside Windows-1252 does not fit whole, as a text
// too long does not: both are counted, each field once.
TEST(Mapping, TextsMadeQuestionMarksAreCountedAsNotFitting) {
  struct Case {
    const char* what;
    Card card;
    // cut counts the fields not kept whole and replaced those in which characters became '?'. A
    // field both too long and replaced counts once in each.
    int cut;
    int replaced;
  };
  Card greek;
  greek.name = "Γιώργος Παπαδόπουλος";
  greek.notes = "Καλημέρα";
  Card western;
  western.name = "José Müller-Łódź";
  western.notes = "Straße, café, “quotes” – €";
  Card long_and_greek;
  long_and_greek.name = QString(30, 'a') + " Παπαδόπουλος";
  long_and_greek.entries = {{std::nullopt, "Σπίτι", "555", "", std::nullopt}};
  Card latin;
  latin.name = "Ann Lee";
  latin.notes = "Straße, café, “quotes” – €";
  // The Polish 'Ł' and 'ź' fall outside Windows-1252, while every character of those notes is
  // inside it. The third name is 43 characters and Greek too, and its Greek entry name is a second
  // replaced field.
  const Case cases[] = {
      {"a Greek name and notes", greek, 2, 2},
      {"Polish letters outside the code page", western, 1, 1},
      {"cut and made \"?\" counts once", long_and_greek, 2, 2},
      {"Windows-1252 holds it all", latin, 0, 0},
  };
  for (const Case& c : cases) {
    const FittedContact fitted = FitCard(c.card);
    EXPECT_EQ(fitted.cutFields, c.cut) << c.what;
    EXPECT_EQ(fitted.replacedFields, c.replaced) << c.what;
  }
  // Each Greek letter becomes one '?' and the space stays: 7 letters, a space, 12 letters.
  EXPECT_EQ(FitCard(greek).record.MainEntry.Name, QString(7, '?') + ' ' + QString(12, '?'));
}

// In names, numbers and addresses each run of line breaks, tabs or control characters becomes one
// space, and runs at the ends go: "Ann\r\nLee" becomes "Ann Lee", and the address loses its
// trailing '\r'. Notes keep their line breaks, and none of this counts as cutting.
TEST(Mapping, NamesNumbersAndAddressesAreOneLine) {
  Card card;
  card.name = "Ann\r\nLee\x1b[2J";
  card.number = "555\n1234";
  card.email = "ann@example.org\r";
  card.notes = "line 1\nline 2";
  card.entries = {{std::nullopt, QString("Home") + QChar(0x85), "1\t2", "", std::nullopt},
                  {std::nullopt, "\x1b", "", "", std::nullopt}};
  const FittedContact fitted = FitCard(card);
  EXPECT_EQ(fitted.record.MainEntry.Name, "Ann Lee [2J");
  EXPECT_EQ(fitted.record.MainEntry.Number, "555 1234");
  EXPECT_EQ(fitted.record.MainEntry.Email, "ann@example.org");
  EXPECT_EQ(fitted.record.ExtraNames[0], "Home");
  EXPECT_EQ(fitted.record.ExtraNumbers[0], "1 2");
  EXPECT_EQ(fitted.record.ExtraNames[1], "") << "an entry of control characters only is none";
  EXPECT_EQ(fitted.notes, "line 1\nline 2");
  EXPECT_EQ(fitted.cutFields, 0);

  // A name of control characters only is empty, so the contact is named after its number.
  Card controlsOnly;
  controlsOnly.name = "\x1b\x07";
  controlsOnly.number = "555";
  EXPECT_EQ(FitCard(controlsOnly).record.MainEntry.Name, "555");
}

}  // namespace
}  // namespace korrimo
