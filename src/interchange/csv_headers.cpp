/*
 * Maps a CSV column header to a ColumnKind in three steps on one normalised form of the header.
 * Normalised folds case, accents, punctuation and the spellings of "e-mail" so that the tables can
 * hold plain lower-case ASCII. KindOfHeader first looks for the whole header in kPhrases. Failing
 * that, it splits the header into words and takes the first row of kValueWords that any word
 * matches, so the order of that table decides ties. A word matching kDescribingWords then turns
 * the column into Ignored, as such a header labels a number or address rather than holding it.
 */
#include "interchange/csv_headers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace korrimo {
namespace {

// Headers are compared in lower case, without accents, with every run of
// punctuation and blanks as one blank, and "e-mail" as "email".
struct Phrase {
  // The kind given to a header whose whole normalised text equals `text`.
  ColumnKind kind;
  // Lower case, without accents, with single blanks, as Normalised returns it; any other spelling
  // can never be equal.
  const char* text;
};

// Whole headers.
constexpr Phrase kPhrases[] = {
    // English
    {ColumnKind::Name, "name"},
    {ColumnKind::Name, "full name"},
    {ColumnKind::Name, "display name"},
    {ColumnKind::Name, "formatted name"},
    {ColumnKind::Name, "fn"},
    {ColumnKind::First, "first name"},
    {ColumnKind::First, "given name"},
    {ColumnKind::First, "forename"},
    {ColumnKind::Middle, "middle name"},
    {ColumnKind::Middle, "additional name"},
    {ColumnKind::Last, "last name"},
    {ColumnKind::Last, "family name"},
    {ColumnKind::Last, "surname"},
    {ColumnKind::Organisation, "company"},
    {ColumnKind::Organisation, "company name"},
    {ColumnKind::Organisation, "organization"},
    {ColumnKind::Organisation, "organisation"},
    {ColumnKind::Organisation, "organization name"},
    {ColumnKind::Organisation, "organization 1 name"},
    {ColumnKind::Notes, "notes"},
    {ColumnKind::Notes, "note"},
    {ColumnKind::Category, "categories"},
    {ColumnKind::Category, "category"},
    {ColumnKind::Category, "group membership"},
    {ColumnKind::Category, "group"},
    {ColumnKind::Category, "groups"},
    {ColumnKind::Category, "labels"},
    {ColumnKind::Colour, "colour"},
    {ColumnKind::Colour, "color"},
    // German
    {ColumnKind::Name, "anzeigename"},
    {ColumnKind::Name, "vollstandiger name"},
    {ColumnKind::First, "vorname"},
    {ColumnKind::Middle, "weitere vornamen"},
    {ColumnKind::Middle, "zweiter vorname"},
    {ColumnKind::Last, "nachname"},
    {ColumnKind::Last, "familienname"},
    {ColumnKind::Organisation, "firma"},
    {ColumnKind::Organisation, "unternehmen"},
    {ColumnKind::Notes, "notizen"},
    {ColumnKind::Notes, "notiz"},
    {ColumnKind::Notes, "anmerkungen"},
    {ColumnKind::Notes, "bemerkungen"},
    {ColumnKind::Category, "kategorien"},
    {ColumnKind::Category, "kategorie"},
    {ColumnKind::Category, "gruppe"},
    {ColumnKind::Category, "gruppen"},
    // French
    {ColumnKind::Name, "nom complet"},
    {ColumnKind::Name, "nom a afficher"},
    {ColumnKind::Name, "nom affiche"},
    {ColumnKind::First, "prenom"},
    {ColumnKind::Middle, "deuxieme prenom"},
    {ColumnKind::Middle, "second prenom"},
    {ColumnKind::Middle, "autres prenoms"},
    {ColumnKind::Last, "nom"},
    {ColumnKind::Last, "nom de famille"},
    {ColumnKind::Organisation, "societe"},
    {ColumnKind::Organisation, "entreprise"},
    {ColumnKind::Notes, "remarques"},
    {ColumnKind::Category, "categorie"},
    {ColumnKind::Category, "groupe"},
    {ColumnKind::Category, "groupes"},
    // Spanish
    {ColumnKind::Name, "nombre completo"},
    {ColumnKind::Name, "nombre para mostrar"},
    {ColumnKind::Name, "nombre a mostrar"},
    {ColumnKind::First, "nombre"},
    {ColumnKind::First, "nombre de pila"},
    {ColumnKind::Middle, "segundo nombre"},
    {ColumnKind::Last, "apellidos"},
    {ColumnKind::Last, "apellido"},
    {ColumnKind::Organisation, "organizacion"},
    {ColumnKind::Organisation, "empresa"},
    {ColumnKind::Organisation, "compania"},
    {ColumnKind::Notes, "notas"},
    {ColumnKind::Category, "categorias"},
    {ColumnKind::Category, "categoria"},
    {ColumnKind::Category, "grupo"},
    {ColumnKind::Category, "grupos"},
    // Italian
    {ColumnKind::Name, "nome completo"},
    {ColumnKind::Name, "nome visualizzato"},
    {ColumnKind::First, "nome"},
    {ColumnKind::Middle, "secondo nome"},
    {ColumnKind::Last, "cognome"},
    {ColumnKind::Organisation, "societa"},
    {ColumnKind::Organisation, "azienda"},
    {ColumnKind::Organisation, "organizzazione"},
    {ColumnKind::Notes, "annotazioni"},
    {ColumnKind::Category, "categorie"},
    {ColumnKind::Category, "gruppo"},
    {ColumnKind::Category, "gruppi"},
    // Dutch
    {ColumnKind::Name, "naam"},
    {ColumnKind::Name, "volledige naam"},
    {ColumnKind::Name, "weergavenaam"},
    {ColumnKind::Name, "weergegeven naam"},
    {ColumnKind::First, "voornaam"},
    {ColumnKind::Middle, "middelste naam"},
    {ColumnKind::Middle, "tweede voornaam"},
    {ColumnKind::Middle, "tussenvoegsel"},
    {ColumnKind::Last, "achternaam"},
    {ColumnKind::Organisation, "bedrijf"},
    {ColumnKind::Organisation, "organisatie"},
    {ColumnKind::Notes, "notities"},
    {ColumnKind::Notes, "aantekeningen"},
    {ColumnKind::Notes, "opmerkingen"},
    {ColumnKind::Category, "categorieen"},
    {ColumnKind::Category, "groep"},
    {ColumnKind::Category, "groepen"},
    // Portuguese
    {ColumnKind::Name, "nome de exibicao"},
    {ColumnKind::Name, "nome para exibicao"},
    {ColumnKind::Name, "nome a mostrar"},
    {ColumnKind::First, "nome proprio"},
    {ColumnKind::First, "primeiro nome"},
    {ColumnKind::Middle, "nome do meio"},
    {ColumnKind::Middle, "segundo nome"},
    {ColumnKind::Last, "sobrenome"},
    {ColumnKind::Last, "apelido"},
    {ColumnKind::Last, "apelidos"},
    {ColumnKind::Last, "ultimo nome"},
    {ColumnKind::Organisation, "organizacao"},
    {ColumnKind::Organisation, "companhia"},
    {ColumnKind::Notes, "anotacoes"},
    {ColumnKind::Notes, "observacoes"},
};

// How a word of a header is compared with a table's word.
enum class Match { Word, Prefix, Suffix, Part };

// One word to look for among a header's words and how to compare it. `text` is lower case because
// Matches compares case-sensitively against the words Normalised gives.
struct Pattern {
  Match match;
  const char* text;
};

// A row of kValueWords: the kind a header gets when any of its words matches `pattern`.
struct ValueWord {
  ColumnKind kind;
  Pattern pattern;
};

// Words of headers that hold numbers and addresses, in every language
// (German writes its numbers as one word: "Mobiltelefon", "Autotelefon").
// E-mail words are looked at first, then fax and pager words, as "Telefax"
// begins like "Telefon".
constexpr ValueWord kValueWords[] = {
    {ColumnKind::Email, {Match::Prefix, "email"}},  // "E-Mail-Adresse", "E-mailadres"
    {ColumnKind::Email, {Match::Word, "mail"}},
    {ColumnKind::Email, {Match::Word, "courriel"}},
    {ColumnKind::Email, {Match::Word, "messagerie"}},  // "Adresse de messagerie"
    {ColumnKind::Email, {Match::Word, "electronique"}},
    {ColumnKind::Email, {Match::Word, "correo"}},
    {ColumnKind::Email, {Match::Word, "elettronica"}},
    {ColumnKind::Email, {Match::Word, "eletronico"}},
    {ColumnKind::OtherNumber, {Match::Prefix, "fax"}},  // "Faxnummer"
    {ColumnKind::OtherNumber, {Match::Word, "telefax"}},
    {ColumnKind::OtherNumber, {Match::Word, "telecopie"}},
    {ColumnKind::OtherNumber, {Match::Prefix, "pager"}},
    {ColumnKind::OtherNumber, {Match::Prefix, "pieper"}},
    {ColumnKind::OtherNumber, {Match::Word, "beeper"}},
    {ColumnKind::OtherNumber, {Match::Word, "bip"}},
    {ColumnKind::OtherNumber, {Match::Word, "radiomessagerie"}},
    {ColumnKind::OtherNumber, {Match::Word, "buscapersonas"}},
    {ColumnKind::OtherNumber, {Match::Word, "localizador"}},
    {ColumnKind::OtherNumber, {Match::Word, "cercapersone"}},
    {ColumnKind::OtherNumber, {Match::Word, "semafoon"}},
    {ColumnKind::OtherNumber, {Match::Word, "telex"}},
    {ColumnKind::OtherNumber, {Match::Word, "isdn"}},
    {ColumnKind::Phone, {Match::Suffix, "phone"}},  // "Telephone", not "Phonetic"
    {ColumnKind::Phone, {Match::Prefix, "tel"}},    // "Tel.", "Telefon", "Telefoon", "Telemóvel"
    {ColumnKind::Phone, {Match::Part, "telefo"}},   // "Mobiltelefon", "Autotelefoon"
    {ColumnKind::Phone, {Match::Prefix, "mobi"}},   // "Mobile", "Mobil", "Mobiel"
    {ColumnKind::Phone, {Match::Word, "movil"}},
    {ColumnKind::Phone, {Match::Prefix, "cell"}},  // "Cellulare"
    {ColumnKind::Phone, {Match::Word, "celular"}},
    {ColumnKind::Phone, {Match::Word, "portable"}},
    {ColumnKind::Phone, {Match::Word, "handy"}},
    {ColumnKind::Phone, {Match::Word, "gsm"}},
    {ColumnKind::Phone, {Match::Word, "callback"}},
};

// Words that make a header of a number or address describe it instead of
// holding it: its type or label, or the name shown for it.
constexpr Pattern kDescribingWords[] = {
    {Match::Part, "typ"},  // "E-mail Type", "E-Mail-Typ", "E-mailtype"
    {Match::Word, "tipo"},     {Match::Word, "soort"},     {Match::Part, "label"},
    {Match::Word, "etiqueta"}, {Match::Word, "etichetta"}, {Match::Word, "libelle"},
    {Match::Word, "rotulo"},   {Match::Part, "display"},   {Match::Word, "angezeigter"},
    {Match::Word, "name"},     {Match::Word, "nom"},       {Match::Word, "nombre"},
    {Match::Word, "nome"},     {Match::Part, "naam"},  // "Weergavenaam voor e-mail"
};

// Examples: "Vollständiger Name" gives "vollstandiger name", "E-Mail-Adresse" gives "email
// adresse" and "Tel.:" gives "tel". An empty or all-punctuation header gives an empty text, which
// no table row matches.
QString Normalised(const QString& header) {
  QString text;
  // Form D splits an accented letter into its base and a non-spacing mark, so dropping the marks
  // removes the accents. Every other character that is neither a letter nor a digit becomes a
  // blank.
  for (const QChar c : header.normalized(QString::NormalizationForm_D).toLower()) {
    if (c.category() != QChar::Mark_NonSpacing) text += c.isLetterOrNumber() ? c : QChar(' ');
  }
  // Runs after simplified, when "e-mail", "E Mail" and "e_mail" have all become "e mail". The \b
  // keeps a word that merely ends in e, as in "rue mail", from being joined. Nothing is required
  // after "mail", so "E-mailadres" becomes "emailadres", which the Prefix "email" row matches.
  static const QRegularExpression email("\\be mail");
  return text.simplified().replace(email, "email");
}

// Word needs the whole header word, Prefix and Suffix its start or end, and Part any place in it;
// the Part "telefo" finds "mobiltelefon" even though that word begins otherwise.
bool Matches(const Pattern& pattern, const QString& text) {
  const QLatin1String wanted(pattern.text);
  switch (pattern.match) {
    case Match::Word:
      return text == wanted;
    case Match::Prefix:
      return text.startsWith(wanted);
    case Match::Suffix:
      return text.endsWith(wanted);
    case Match::Part:
      // Part falls through to the containment test after the switch.
      break;
  }
  return text.contains(wanted);
}

// True when the pattern matches at least one of the header's words.
bool AnyMatches(const Pattern& pattern, const QStringList& words) {
  return std::any_of(words.begin(), words.end(),
                     [&pattern](const QString& word) { return Matches(pattern, word); });
}

}  // namespace

// Any header outside the tables gives Ignored.
ColumnKind KindOfHeader(const QString& header) {
  const QString text = Normalised(header);
  // Whole phrases are tried before words, so "display name" is Name even though "display" and
  // "name" are describing words, and "nom" is Last although "nom" alone describes.
  for (const Phrase& phrase : kPhrases)
    if (text == QLatin1String(phrase.text)) return phrase.kind;
  const QStringList words = text.split(' ');
  // The first matching row wins, not the best one. For "Telefax" the fax rows come before the
  // Prefix "tel" row, so the kind is OtherNumber. A header naming both, such as "E-mail Phone", is
  // Email.
  const auto value =
      std::find_if(std::begin(kValueWords), std::end(kValueWords),
                   [&words](const ValueWord& v) { return AnyMatches(v.pattern, words); });
  // Example: "E-mail Type" normalises to "email type" and finds Email, but "type" contains the
  // Part "typ", so the column is Ignored.
  const bool describes = std::any_of(std::begin(kDescribingWords), std::end(kDescribingWords),
                                     [&words](const Pattern& p) { return AnyMatches(p, words); });
  // Likewise "Phone 1 - Label" gives the words phone, 1 and label: Phone is found, but "label"
  // describes it, so the column is Ignored.
  if (value == std::end(kValueWords) || describes) return ColumnKind::Ignored;
  return value->kind;
}

}  // namespace korrimo
