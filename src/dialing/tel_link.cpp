/*
 * Turns a "tel:" or "callto:" link into the digits and commas a modem dials, or into a message
 * saying why it cannot be dialled. NumberOfLink takes the scheme and parameters off through
 * WithoutScheme, refuses letters and links without digits, and passes a number that begins with
 * "+" to libphonenumber through DialledFrom to get its form as dialled from a region. SystemRegion
 * supplies that region from the system locale, and every accepted number ends in CleanNumber.
 */
#include "dialing/tel_link.h"

#include "dialing/clean_number.h"

#include <QLocale>
#include <QUrl>

#include <phonenumbers/phonenumberutil.h>

#include <string>

namespace korrimo {
namespace {

// Longer than any number a modem dials.
constexpr int kLongestLink = 256;

// Example: "tel:+49-30-123;ext=5" gives "+49-30-123". A link without a colon is kept whole, since
// indexOf gives -1 and mid(0) is the whole string; without ";", left(-1) also keeps the whole
// rest.
QString WithoutScheme(const QString& link) {
  QString rest = link.mid(link.indexOf(':') + 1);
  if (rest.startsWith("//")) rest = rest.mid(2);
  // The parameters are cut off before the percent-escapes are decoded, and blanks left by the
  // decoding, such as "%20", are trimmed.
  return QUrl::fromPercentEncoding(rest.left(rest.indexOf(';')).toUtf8()).trimmed();
}

// How `international` ("+49 30 1234567") is dialled from `region`.
std::optional<QString> DialledFrom(const QString& international, const QString& region) {
  using i18n::phonenumbers::PhoneNumber;
  using i18n::phonenumbers::PhoneNumberUtil;
  const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
  PhoneNumber number;
  // With region "ZZ", libphonenumber parses only numbers written with "+" and a country code,
  // which is why the caller hands over only those.
  if (util.Parse(international.toStdString(), "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR)
    return std::nullopt;
  std::string dialled;
  // For a number of `region` itself this gives the national form; from another region, the
  // region's international prefix and the country code.
  util.FormatOutOfCountryCallingNumber(number, region.toStdString(), &dialled);
  return QString::fromStdString(dialled);
}

}  // namespace

QString SystemRegion() {
  const QLocale::Territory territory = QLocale::system().territory();
  const QString code =
      territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
  // Anything that is not two letters falls back to "ZZ", which libphonenumber takes as no known
  // region.
  return code.size() == 2 ? code.toUpper() : QString("ZZ");
}

TelNumber NumberOfLink(const QString& link, const QString& region) {
  // The length is checked before any parsing, so an overlong link is refused without further work.
  if (link.size() > kLongestLink) return {{}, "the link is too long to be a telephone number"};
  const QString number = WithoutScheme(link);
  for (const QChar c : number) {
    if (c.isLetter())
      return {{}, QString("\"%1\" has letters in it; only digits can be dialled").arg(number)};
  }
  // Commas are taken out only for this test, so a link of pause commas alone counts as having no
  // digits.
  if (CleanNumber(number).remove(',').isEmpty())
    return {{}, QString("\"%1\" has no digits to dial").arg(number)};
  // A number without "+" is dialled as written, only cleaned; the region plays no part.
  if (!number.startsWith('+')) return {CleanNumber(number), {}};
  const std::optional<QString> dialled = DialledFrom(number, region);
  if (!dialled || CleanNumber(*dialled).isEmpty())
    return {{}, QString("\"%1\" is not an international number that can be dialled").arg(number)};
  // Without a known region, or in one with several international prefixes,
  // the number keeps its "+": dialling it without one would call the wrong
  // number.
  if (dialled->startsWith('+'))
    return {{},
            QString("\"%1\" cannot be dialled: the international prefix of region %2 is not "
                    "known (the locale's country, as in LANG=de_DE.UTF-8, names the region)")
                .arg(number, region)};
  // Example: "+49 30 1234567" from "DE" comes back as "030 1234567", from "US" as "011 49 30
  // 1234567", before cleaning.
  return {CleanNumber(*dialled), {}};
}

}  // namespace korrimo
