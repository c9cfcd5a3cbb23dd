/*
 * Splits a person's name into prefixes, given, additional and family names, and suffixes by
 * comparing words with short lists. SplitName first keeps a firm's name whole as the family name.
 * It then reads a comma as marking either suffixes after it or a family name before it. Next it
 * strips prefixes and suffixes from the ends and takes the family name from the last word together
 * with its particles.
 */
#include "interchange/name_parts.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace korrimo {
namespace {

bool OneOf(const QString& word, std::initializer_list<const char*> list) {
  QString bare = word.toLower();
  // One trailing dot is dropped: "Dr." matches "dr", and "Sig.ra" keeps its inner dot.
  if (bare.endsWith('.')) bare.chop(1);
  for (const char* item : list)
    if (bare == QLatin1String(item)) return true;
  return false;
}

bool IsPrefix(const QString& word) {
  return OneOf(word,
               {"mr", "mrs",  "ms",   "miss", "mx",   "dr", "prof", "sir",  "dame", "rev",
                "fr", "herr", "frau", "mme",  "mlle", "sr", "sra",  "srta", "sig",  "sig.ra"});
}

bool IsSuffix(const QString& word) {
  return OneOf(word, {"jr", "sr", "ii", "iii", "iv", "phd", "md", "esq", "jun", "sen"});
}

// The last word of a firm's name: such a name is sorted whole.
bool IsCompanyForm(const QString& word) {
  return OneOf(word, {"inc", "ltd",  "llc", "llp", "plc", "corp", "co", "gmbh", "ag", "kg",
                      "sa",  "sarl", "sas", "spa", "srl", "bv",   "nv", "ab",   "as", "oy"});
}

// Words that belong to the family name that follows them.
bool IsParticle(const QString& word) {
  return OneOf(word, {"van", "von", "der", "den", "de", "del", "della", "di", "da", "dos", "du",
                      "la", "le", "ter", "ten", "zu", "bin", "al", "st"});
}

// "Ann Lee, Jr." has its suffixes after the comma, "Lee, Ann" its given
// names.
bool SuffixesOnly(const QString& text) {
  const QStringList words = text.split(' ', Qt::SkipEmptyParts);
  return !words.isEmpty() && std::all_of(words.begin(), words.end(), IsSuffix);
}

QStringList Words(const QString& text) {
  static const QRegularExpression blanks("\\s+");
  return text.split(blanks, Qt::SkipEmptyParts);
}

}  // namespace

NameParts SplitName(const QString& name) {
  NameParts parts;
  QString text = name.simplified();
  // Example: "Acme Ltd." gives the family name "Acme Ltd.", while a lone "Co" is treated as a
  // person's word.
  if (const QStringList words = Words(text); words.size() > 1 && IsCompanyForm(words.last())) {
    parts.family = text;
    return parts;
  }
  const qsizetype comma = text.indexOf(',');
  QStringList suffixes;
  if (comma >= 0 && SuffixesOnly(text.mid(comma + 1))) {
    suffixes = Words(text.mid(comma + 1));
    text = text.left(comma);
  } else if (comma >= 0) {
    // Family name first.
    parts.family = text.left(comma).trimmed();
    text = text.mid(comma + 1);
  }
  QStringList words = Words(text);
  // Each loop leaves at least one word, so "Dr." alone becomes the given name. "sr" is taken as a
  // prefix at the front and as a suffix at the end.
  QStringList prefixes;
  while (words.size() > 1 && IsPrefix(words.first())) prefixes << words.takeFirst();
  while (words.size() > 1 && IsSuffix(words.last())) suffixes.prepend(words.takeLast());
  if (parts.family.isEmpty() && words.size() > 1) {
    // Example: "Ludwig van der Rohe" gives the family name "van der Rohe" and the given name
    // "Ludwig".
    QStringList family{words.takeLast()};
    while (words.size() > 1 && IsParticle(words.last())) family.prepend(words.takeLast());
    parts.family = family.join(' ');
  }
  // After a family-first comma, every word but the first is additional: "Lee, Ann Marie" gives the
  // given name Ann and the additional name Marie.
  if (!words.isEmpty()) parts.given = words.takeFirst();
  parts.additional = words.join(' ');
  parts.prefixes = prefixes.join(' ');
  parts.suffixes = suffixes.join(' ');
  return parts;
}

}  // namespace korrimo
