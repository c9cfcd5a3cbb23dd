/*
 * Tests CSV import and export. CsvRecords splits bytes into records of fields. ReadCsv picks the
 * text encoding and separator, matches header names from several address books and languages to
 * card fields, and returns a CardFile holding either cards or an error. Limits on fields per row,
 * row bytes, contacts and values per cell end reading with an error, and a header row that names
 * no contact column is refused with the headers it holds. Output from WriteCsv is read back to
 * check the round trip.
 */
#include "interchange/csv.h"
#include "interchange/csv_records.h"

#include "support/printers.h"
#include "utf16.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

using test::Utf16;

// Reads with a fixed comma separator and collects records until Next() returns none.
std::vector<QList<QByteArray>> AllRecords(const QByteArray& text) {
  std::vector<QList<QByteArray>> records;
  CsvRecords reader(text, ',');
  while (std::optional<QList<QByteArray>> record = reader.Next()) records.push_back(*record);
  return records;
}

TEST(Csv, SplitsQuotedFields) {
  struct Case {
    const char* what;
    QByteArray text;
    std::vector<QList<QByteArray>> records;
  };
  // Quoted fields keep separators and line breaks, and a doubled quote becomes one quote. A
  // trailing comma adds an empty field and blank lines give no record. A quote left open takes in
  // the rest of the input, text after a closing quote joins the field, and the lone final carriage
  // return ends the row.
  const Case cases[] = {
      {"plain", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"quoted comma", "\"x, y\",z", {{"x, y", "z"}}},
      {"quoted line break", "\"one\r\ntwo\",3\n4,5", {{"one\r\ntwo", "3"}, {"4", "5"}}},
      {"doubled quote", "\"say \"\"hi\"\"\",", {{"say \"hi\"", ""}}},
      {"empty lines skipped", "a\n\n\nb", {{"a"}, {"b"}}},
      {"unclosed quote runs to the end", "\"abc,d", {{"abc,d"}}},
      {"text after a closing quote", "\"ab\"cd,e\r", {{"abcd", "e"}}},
      {"Shift-JIS second bytes are no separators", "\x83\x5C,\x95\x5C", {{"\x83\x5C", "\x95\x5C"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllRecords(c.text), c.records) << c.what;
}

TEST(Csv, StopsAtRowsBeyondItsBounds) {
  struct Case {
    const char* what;
    QByteArray text;
    std::size_t records;
    QString error;
  };
  // kMostFields - 1 commas make a row of exactly kMostFields empty fields, and one more comma
  // makes one too many.
  const QByteArray most = QByteArray(kMostFields - 1, ',');
  // With its two quotes, a row of kLargestRow - 2 letters is exactly kLargestRow bytes long, and
  // one more letter passes the limit.
  const QByteArray longest = QByteArray(kLargestRow - 2, 'x');
  const Case cases[] = {
      {"as many fields as may be", "a\n" + most + "\nb", 3, ""},
      {"one field too many", "a\n" + most + ",\nb", 1, "row 2 has more than 2000 fields"},
      {"the longest row", "a\n\"" + longest + "\"\nb", 3, ""},
      {"one byte too long", "a\n\"" + longest + "x\"\nb", 1, "row 2 is longer than 16 MB"},
  };
  for (const Case& c : cases) {
    CsvRecords reader(c.text, ',');
    std::size_t records = 0;
    while (reader.Next()) ++records;
    // Reading stops at the first row over a bound. Only row 1 comes back, row 3 is never reached,
    // and Error() names the offending row counting from one.
    EXPECT_EQ(records, c.records) << c.what;
    EXPECT_EQ(reader.Error(), c.error) << c.what;
  }
}

TEST(Csv, ReadsWebMailColumns) {
  // " ::: " joins several values in one cell, so the phone cell yields a main number and one
  // entry.
  const QByteArray google =
      "Given Name,Family Name,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,"
      "Notes,Group Membership\r\n"
      "Ann,Lee,Home,ann@example.org,Mobile,555 1 ::: 555 2,\"line 1\r\nline, 2\","
      "Friends ::: * myContacts\r\n";
  const CardFile file = ReadCsv(google);
  ASSERT_TRUE(file.error.isEmpty());
  ASSERT_EQ(file.cards.size(), 1u);
  const Card& card = file.cards[0];
  EXPECT_EQ(card.name, "Ann Lee");
  // The first value in the Phone 1 cell is the main number; the second becomes an entry named by
  // the Phone 1 - Type cell.
  EXPECT_EQ(card.number, "555 1");
  EXPECT_EQ(card.email, "ann@example.org");
  // The quoted CR LF in the notes comes back as a bare line feed.
  EXPECT_EQ(card.notes, "line 1\nline, 2");
  // Of the labels "Friends ::: * myContacts", only the first is kept.
  EXPECT_EQ(card.category, "Friends");
  ASSERT_EQ(card.entries.size(), 1u);
  EXPECT_EQ(card.entries[0].number, "555 2");
  EXPECT_EQ(card.entries[0].name, "Mobile") << "the type beside it names the entry";
}

TEST(Csv, ReadsSemicolonsAndWindows1252) {
  // The header has no comma, so the semicolon is taken as separator. The one non-ASCII byte is not
  // valid UTF-8 and is read as Windows-1252.
  const CardFile file = ReadCsv("Name;Mobile Phone\nJos\xE9;123\n");
  ASSERT_EQ(file.cards.size(), 1u);
  EXPECT_EQ(file.cards[0].name, "José");
  EXPECT_EQ(file.cards[0].number, "123");
}

TEST(Csv, RefusesFilesWithoutContactColumns) {
  // Empty input, headers naming no contact field, and binary bytes each end with an error.
  EXPECT_FALSE(ReadCsv("").error.isEmpty());
  EXPECT_FALSE(ReadCsv("foo,bar\n1,2\n").error.isEmpty());
  EXPECT_FALSE(ReadCsv("\x7F"
                       "ELF\x02\x01")
                   .error.isEmpty());
}

// One contact under the header rows of address books in several languages.
// The values are the same in every case: work number 555 1000, home 555 2000,
// mobile 555 3000, fax 555 4000, pager 555 5000.
struct Expected {
  QString name;
  QString organisation;
  QString number;
  QString email;
  QString notes;
  QString category;
  QStringList furtherNumbers;
};

// The headers and values are one CSV row each, and the expected fields are the card they must
// give.
struct Localised {
  const char* what;
  const char* headers;
  const char* values;
  Expected expected;
};

// Every localised case has the same e-mail and notes, so only these five fields vary.
Expected Want(QString name, QString organisation, QString number, QString category,
              QStringList further) {
  return {name, organisation, number, "ann@example.org", "met at work", category, further};
}

std::vector<Localised> LocalisedHeaders() {
  const QString work = "555 1000", home = "555 2000", mobile = "555 3000", fax = "555 4000";
  const QString pager = "555 5000";
  // Further numbers follow column order and not a fixed order of kinds: Thunderbird gives home,
  // fax, mobile and Outlook gives fax, home, mobile, while an empty pager cell gives no entry. The
  // work number is the main one wherever it is present. A display name that is not empty wins over
  // first and last name, so German Thunderbird gives "Ann L.". Outlook's middle name is joined
  // into the name but its title is not.
  return {
      {"Thunderbird, English",
       "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Screen Name,"
       "Work Phone,Home Phone,Fax Number,Pager Number,Mobile Number,Notes,",
       "Ann,Lee,,Annie,ann@example.org,,ann1,555 1000,555 2000,555 4000,,555 3000,met at work,",
       Want("Ann Lee", "", work, "", {home, fax, mobile})},
      {"Thunderbird, German",
       "Vorname,Nachname,Anzeigename,Spitzname,Primäre E-Mail-Adresse,Sekundäre E-Mail-Adresse,"
       "Messenger-Name,Tel. dienstlich,Tel. privat,Fax-Nummer,Pager-Nummer,Mobil-Tel.-Nr.,"
       "Privat: Adresse,Notizen",
       "Ann,Lee,Ann L.,Annie,ann@example.org,,ann1,555 1000,555 2000,555 4000,555 5000,555 3000,"
       "Hauptstr. 1,met at work",
       Want("Ann L.", "", work, "", {home, fax, pager, mobile})},
      {"Thunderbird, French",
       "Prénom,Nom de famille,Nom à afficher,Surnom,Adresse électronique principale,"
       "Adresse électronique secondaire,Tél. professionnel,Tél. personnel,Fax,Pager,Portable,"
       "Notes",
       "Ann,Lee,,Annie,ann@example.org,,555 1000,555 2000,555 4000,,555 3000,met at work",
       Want("Ann Lee", "", work, "", {home, fax, mobile})},
      {"Thunderbird, Spanish",
       "Nombre,Apellidos,Nombre para mostrar,Apodo,Correo electrónico principal,"
       "Teléfono del trabajo,Teléfono particular,Número de fax,Número de buscapersonas,"
       "Teléfono móvil,Notas",
       "Ann,Lee,,Annie,ann@example.org,555 1000,555 2000,555 4000,,555 3000,met at work",
       Want("Ann Lee", "", work, "", {home, fax, mobile})},
      {"Thunderbird, Italian",
       "Nome,Cognome,Nome visualizzato,Soprannome,Email principale,Telefono lavoro,"
       "Telefono abitazione,Numero fax,Numero cercapersone,Cellulare,Note",
       "Ann,Lee,,Annie,ann@example.org,555 1000,555 2000,555 4000,,555 3000,met at work",
       Want("Ann Lee", "", work, "", {home, fax, mobile})},
      {"Thunderbird, Dutch",
       "Voornaam,Achternaam,Weergavenaam,Bijnaam,Eerste e-mailadres,Telefoon werk,"
       "Telefoon thuis,Faxnummer,Piepernummer,Mobiel nummer,Aantekeningen",
       "Ann,Lee,,Annie,ann@example.org,555 1000,555 2000,555 4000,,555 3000,met at work",
       Want("Ann Lee", "", work, "", {home, fax, mobile})},
      {"Thunderbird, Portuguese",
       "Nome próprio,Apelido,Nome a mostrar,Alcunha,Email principal,Telefone do trabalho,"
       "Telefone de casa,Número de fax,Número de pager,Número de telemóvel,Notas",
       "Ann,Lee,,Annie,ann@example.org,555 1000,555 2000,555 4000,,555 3000,met at work",
       Want("Ann Lee", "", work, "", {home, fax, mobile})},
      {"Outlook, English",
       "Title,First Name,Middle Name,Last Name,Company,Job Title,Business Street,Business Fax,"
       "Business Phone,Home Phone,Mobile Phone,Pager,Categories,E-mail Address,E-mail Type,"
       "E-mail Display Name,Notes",
       "Dr,Ann,B.,Lee,Acme,Boss,1 Main St,555 4000,555 1000,555 2000,555 3000,,Friends,"
       "ann@example.org,SMTP,Ann (work),met at work",
       Want("Ann B. Lee", "Acme", work, "Friends", {fax, home, mobile})},
      {"Outlook, German",
       "Anrede,Vorname,Weitere Vornamen,Nachname,Firma,Position,Straße geschäftlich,"
       "Fax geschäftlich,Telefon geschäftlich,Telefon privat,Mobiltelefon,Autotelefon,"
       "Kategorien,E-Mail-Adresse,E-Mail-Typ,E-Mail: Angezeigter Name,Notizen",
       "Dr.,Ann,B.,Lee,Acme,Chefin,Hauptstr. 1,555 4000,555 1000,555 2000,555 3000,,Freunde,"
       "ann@example.org,SMTP,Ann,met at work",
       Want("Ann B. Lee", "Acme", work, "Freunde", {fax, home, mobile})},
      {"Outlook, French",
       "Titre,Prénom,Deuxième prénom,Nom,Société,Rue (bureau),Télécopie (bureau),"
       "Téléphone (bureau),Téléphone (domicile),Tél. mobile,Récepteur de radiomessagerie,"
       "Catégories,Adresse de messagerie,Type de messagerie,"
       "Nom complet de l'adresse de messagerie,Notes",
       "Dr,Ann,B.,Lee,Acme,1 rue Haute,555 4000,555 1000,555 2000,555 3000,,Amis,"
       "ann@example.org,SMTP,Ann,met at work",
       Want("Ann B. Lee", "Acme", work, "Amis", {fax, home, mobile})},
      {"Outlook, Spanish",
       "Tratamiento,Nombre,Segundo nombre,Apellidos,Organización,Calle del trabajo,"
       "Fax del trabajo,Teléfono del trabajo,Teléfono particular,Móvil,Localizador,Categorías,"
       "Dirección de correo electrónico,Tipo de correo electrónico,"
       "Mostrar nombre de correo electrónico,Notas",
       "Dra.,Ann,B.,Lee,Acme,Calle 1,555 4000,555 1000,555 2000,555 3000,,Amigos,"
       "ann@example.org,SMTP,Ann,met at work",
       Want("Ann B. Lee", "Acme", work, "Amigos", {fax, home, mobile})},
      {"Outlook, Italian",
       "Titolo,Nome,Secondo nome,Cognome,Società,Via (uff.),Fax (uff.),Telefono (uff.),"
       "Telefono (ab.),Cellulare,Cercapersone,Categorie,Indirizzo posta elettronica,"
       "Tipo posta elettronica,Nome visualizzato posta elettronica,Note",
       "Dott.ssa,Ann,B.,Lee,Acme,Via Roma 1,555 4000,555 1000,555 2000,555 3000,,Amici,"
       "ann@example.org,SMTP,Ann,met at work",
       Want("Ann B. Lee", "Acme", work, "Amici", {fax, home, mobile})},
      {"Outlook, Dutch",
       "Titel,Voornaam,Middelste naam,Achternaam,Bedrijf,Werkadres straat,Fax op werk,"
       "Telefoon op werk,Telefoon thuis,Mobiele telefoon,Pieper,Categorieën,E-mailadres,"
       "E-mailtype,Weergavenaam voor e-mail,Notities",
       "Dr.,Ann,B.,Lee,Acme,Straat 1,555 4000,555 1000,555 2000,555 3000,,Vrienden,"
       "ann@example.org,SMTP,Ann,met at work",
       Want("Ann B. Lee", "Acme", work, "Vrienden", {fax, home, mobile})},
      {"Outlook, Portuguese",
       "Tratamento,Nome,Nome do meio,Sobrenome,Empresa,Rua do endereço comercial,Fax comercial,"
       "Telefone comercial,Telefone residencial,Telefone celular,Pager,Categorias,"
       "Endereço de email,Tipo de email,Nome de exibição do email,Anotações",
       "Dra.,Ann,B.,Lee,Acme,Rua 1,555 4000,555 1000,555 2000,555 3000,,Amigos,"
       "ann@example.org,SMTP,Ann,met at work",
       Want("Ann B. Lee", "Acme", work, "Amigos", {fax, home, mobile})},
      {"Google Contacts",
       "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Last Name,Name Prefix,"
       "Nickname,File As,Organization Name,Organization Title,Notes,Labels,E-mail 1 - Label,"
       "E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,Phone 2 - Label,Phone 2 - Value",
       "Ann,,Lee,an,lii,Dr,Annie,\"Lee, Ann\",Acme,Boss,met at work,Friends ::: Work,Home,"
       "ann@example.org,Work,555 1000,Mobile,555 3000",
       Want("Ann Lee", "Acme", work, "Friends", {mobile})},
      {"a fax is the main number only when there is no other", "Name,E-mail,Notes,Fax,Pager,Phone",
       "Ann Lee,ann@example.org,met at work,555 4000,,", Want("Ann Lee", "", fax, "", {})},
  };
}

TEST(Csv, ReadsLocalisedHeaderRows) {
  for (const Localised& c : LocalisedHeaders()) {
    // Each case is a file of its own, with its two rows ended by CR LF.
    const CardFile file = ReadCsv(QByteArray(c.headers) + "\r\n" + c.values + "\r\n");
    ASSERT_EQ(file.cards.size(), 1u) << c.what << ": " << file.error.toStdString();
    const Card& card = file.cards[0];
    const Expected& want = c.expected;
    EXPECT_EQ(card.name, want.name) << c.what;
    EXPECT_EQ(card.organisation, want.organisation) << c.what;
    EXPECT_EQ(card.number, want.number) << c.what;
    EXPECT_EQ(card.email, want.email) << c.what;
    EXPECT_EQ(card.notes, want.notes) << c.what;
    EXPECT_EQ(card.category, want.category) << c.what;
    QStringList further;
    // Entry numbers are taken in the order the card holds them, so the order is checked as well.
    for (const CardEntry& entry : card.entries) further << entry.number;
    EXPECT_EQ(further, want.furtherNumbers) << c.what;
  }
}

TEST(Csv, AnOrganisationAloneIsKeptForTheName) {
  // The name cell is empty. The company cell alone keeps the row, and NameOrFallback falls back to
  // it.
  const CardFile file = ReadCsv("Name,Company,Phone\r\n,Acme Ltd,555\r\n");
  ASSERT_EQ(file.cards.size(), 1u) << file.error.toStdString();
  EXPECT_EQ(file.cards[0].organisation, "Acme Ltd");
  EXPECT_EQ(NameOrFallback(file.cards[0]), "Acme Ltd");
}

// Refused files say why: what the first line held, which row is out of
// shape, or which headers were found.
TEST(Csv, RefusesWhatIsNoContactList) {
  struct Case {
    const char* what;
    QByteArray file;
    QString error;
  };
  // A row whose field count differs from the header's is refused with both counts, and header
  // control characters are printed in caret form. Here 1000 " ::: " joins make a cell of 1001
  // values.
  const Case cases[] = {
      {"a plain text with \"phone\" in its first line",
       "Phone list of the team\nAnn: 555 1234\nBo: 555 9876\n",
       "neither a vCard nor a CSV file: its first line is not a row of columns"},
      {"a text whose lines have other shapes than the first",
       "Phone list, team A\nAnn: 555 1234\nBo, 555, 9876\n",
       "neither a vCard nor a CSV file: row 2 has 1 field where the header row has 2"},
      {"more fields than headers", "Name,Phone\nAnn,1,2\n",
       "neither a vCard nor a CSV file: row 2 has 3 fields where the header row has 2"},
      {"headers with control characters", "\x1B]0;x\x07,Ort\n1,2\n",
       "neither a vCard nor a CSV file with a name, telephone or e-mail column; its headers "
       "are \"^[]0;x^G\", \"Ort\""},
      {"headers that name no contact field", "Straße,Ort\nHauptstr. 1,Berlin\n",
       "neither a vCard nor a CSV file with a name, telephone or e-mail column; its headers "
       "are \"Straße\", \"Ort\""},
      {"a header row of 5000 separators", QByteArray(5000, ','), "row 1 has more than 2000 fields"},
      {"a row longer than 16 MB", "Name,Notes\nAnn,\"" + QByteArray(16 << 20, 'x') + "\"\n",
       "row 2 is longer than 16 MB"},
      {"100,001 contacts", "Name,Phone\n" + QByteArray("A,1\n").repeated(100001),
       "more than 100000 contacts"},
      {"a cell of 1001 numbers", "Name,Phone\nAnn," + QByteArray("1 ::: ").repeated(1000) + "2\n",
       "row 2 has more than 1000 numbers and addresses"},
  };
  for (const Case& c : cases) {
    const CardFile file = ReadCsv(c.file);
    EXPECT_TRUE(file.cards.empty()) << c.what;
    // Only the start of each message is fixed, since a message may carry more after it.
    EXPECT_TRUE(file.error.startsWith(c.error)) << c.what << ": " << file.error.toStdString();
  }
}

TEST(Csv, NamesAtMostTwelveHeadersInItsRefusal) {
  // Twenty-one headers: one of 100 letters, then Column 1 to Column 20.
  QStringList headers{QString(100, 'x')};
  for (int i = 1; i <= 20; ++i) headers << QString("Column %1").arg(i);
  const QString error = ReadCsv((headers.join(',') + "\n").toUtf8()).error;
  // The long header is cut to 40 letters and an ellipsis. It and Column 1 to Column 11 make twelve
  // named headers, and the other 21 - 12 = 9 are only counted.
  EXPECT_TRUE(error.contains("\"" + QString(40, 'x') + "…\"")) << error.toStdString();
  EXPECT_TRUE(error.contains("\"Column 11\"")) << error.toStdString();
  EXPECT_FALSE(error.contains("\"Column 12\"")) << error.toStdString();
  EXPECT_TRUE(error.endsWith("and 9 more")) << error.toStdString();
}

TEST(Csv, ReadsEveryEncoding) {
  struct Case {
    const char* what;
    QByteArray file;
    QString name;
  };
  // The same header and card, encoded several ways; each must give the name and the number 555.
  const QString text = "Name,Phone\r\nZoë Ωmega,555\r\n";
  // Byte-order marks select UTF-8 or UTF-16. Bytes that read both as Windows-1252 and as Shift-JIS
  // come out as Windows-1252, and the Shift-JIS cases come out as Shift-JIS. The tab case shows
  // that tabs are found as a separator too.
  const Case cases[] = {
      {"UTF-8", text.toUtf8(), "Zoë Ωmega"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), "Zoë Ωmega"},
      {"UTF-16 little-endian with its mark", Utf16(text, true), "Zoë Ωmega"},
      {"UTF-16 big-endian with its mark", Utf16(text, false), "Zoë Ωmega"},
      {"Windows-1252", "Name,Phone\nZo\xEB,555\n", "Zoë"},
      {"Windows-1252 that is also valid Shift-JIS", "Nome,Telefone\nConcei\xE7\xE3o,555\n",
       "Conceição"},
      {"Shift-JIS", "Name,Phone\n\x8E\x52\x93\x63\x91\xBE\x98\x59,555\n", "山田太郎"},
      {"Shift-JIS kana", "Name,Phone\n\x82\xE2\x82\xDC\x82\xBE,555\n", "やまだ"},
      {"tab separated", "Name\tPhone\nZo\xEB\t555\n", "Zoë"},
  };
  for (const Case& c : cases) {
    const CardFile file = ReadCsv(c.file);
    ASSERT_EQ(file.cards.size(), 1u) << c.what << ": " << file.error.toStdString();
    EXPECT_EQ(file.cards[0].name, c.name) << c.what;
    EXPECT_EQ(file.cards[0].number, "555") << c.what;
  }
}

TEST(Csv, PassesOverEmptyRows) {
  // A row of empty fields and a row of blanks give no cards, so Ann alone is read.
  const CardFile file = ReadCsv("Name,Phone,Notes\r\n,,\r\nAnn,1,\r\n , ,\r\n");
  ASSERT_EQ(file.cards.size(), 1u);
  EXPECT_EQ(file.cards[0].name, "Ann");
}

TEST(Csv, WrittenCardsReadBackTheSame) {
  // The name holds quotes and the notes hold a comma and a line break, so the written fields must
  // be quoted for the card to compare equal after reading.
  Card ann{"Ann \"A\" Lee", "555", "ann@example.org", 0x000000FF, "a, b\nc", "Friends", {}};
  // The second entry's first field is 7, and the header row ends with Entry 8 Colour, so entry
  // columns are numbered from one.
  ann.entries = {{0, "Home", "1", "", std::nullopt}, {7, "", "", "x@y.z", 0x00FF00FF}};
  const Card bo{" Bo", "", "", std::nullopt, "", "", {}};
  const QByteArray written = WriteCsv({ann, bo});
  // Output begins with a UTF-8 byte-order mark and this fixed header order.
  EXPECT_TRUE(written.startsWith("\xEF\xBB\xBFName,Telephone,E-mail,Notes,Categories,Colour,"));
  EXPECT_TRUE(written.contains("Entry 8 Colour\r\n"));
  const CardFile read = ReadCsv(written);
  ASSERT_EQ(read.cards.size(), 2u);
  EXPECT_EQ(read.cards[0], ann);
  // Bo's leading blank is gone after reading, so the second card's name is compared alone.
  EXPECT_EQ(read.cards[1].name, "Bo");
}

}  // namespace
}  // namespace korrimo
