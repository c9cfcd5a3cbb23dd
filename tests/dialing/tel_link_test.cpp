/*
 * Checks NumberOfLink, which turns a tel: or callto: link and a two-letter region into the digits
 * a modem dials or into an error, and checks SystemRegion. Separators, percent-encoded blanks and
 * parameters drop out, while commas and a leading zero stay. An international number becomes the
 * region's international prefix plus the country code, or the national form when it is the user's
 * own country. A refused link must carry an error and leave the number empty.
 */
#include "dialing/tel_link.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

TEST(TelLink, GivesWhatTheModemDials) {
  struct Case {
    const char* link;
    const char* region;
    const char* number;
  };
  const Case cases[] = {
      {"tel:5551234", "US", "5551234"},
      {"tel:555-1234;phone-context=example.com", "US", "5551234"},
      {"callto://555%201234", "DE", "5551234"},
      {"TEL:(030) 12,34", "DE", "03012,34"},
      // Another country: the region's international prefix and the country code.
      {"tel:+1-555-123-4567", "DE", "0015551234567"},
      {"tel:+1-555-123-4567", "GB", "0015551234567"},
      {"tel:+49 30 1234567", "US", "011493012345 67"},
      // The user's own country: the national form.
      {"tel:+49-30-1234567", "DE", "0301234567"},
      {"callto:+44%2020%207946%200958", "GB", "02079460958"},
  };
  for (const Case& c : cases) {
    const TelNumber result = NumberOfLink(c.link, c.region);
    EXPECT_TRUE(result.error.isEmpty()) << c.link << ": " << result.error.toStdString();
    // Expected numbers may hold blanks for reading, which are removed before comparing:
    // "011493012345 67" means 01149301234567.
    EXPECT_EQ(result.number, QString(c.number).remove(' ')) << c.link << " from " << c.region;
  }
}

TEST(TelLink, RefusesLettersAndBlanks) {
  // Each link either holds letters or holds no digit at all once its separators are gone; a lone
  // "+" counts too.
  for (const char* link : {"tel:1-800-FLOWERS", "tel:   ", "tel:", "callto:%20%20", "tel:--()",
                           "callto:skype.user", "tel:+"}) {
    const TelNumber result = NumberOfLink(link, "US");
    EXPECT_FALSE(result.error.isEmpty()) << link;
    EXPECT_TRUE(result.number.isEmpty()) << link;
  }
  // 300 digits with no letters are still refused, so length alone can make a link fail.
  EXPECT_FALSE(NumberOfLink("tel:" + QString(300, '1'), "US").error.isEmpty());
}

// Without the locale's country the international prefix is unknown: dialling
// the digits alone would reach the wrong number.
TEST(TelLink, RefusesAnInternationalNumberWhereThePrefixIsUnknown) {
  // ZZ names no country, and BR is a real region that is refused all the same, so knowing the
  // region is not enough to dial abroad.
  for (const char* region : {"ZZ", "BR"}) {
    const TelNumber result = NumberOfLink("tel:+1-555-123-4567", region);
    EXPECT_FALSE(result.error.isEmpty()) << region << ": " << result.number.toStdString();
    EXPECT_TRUE(result.number.isEmpty()) << region;
  }
  EXPECT_EQ(NumberOfLink("tel:555-1234", "ZZ").number, "5551234") << "a national number";
}

TEST(TelLink, RegionIsTwoCapitals) {
  const QString region = SystemRegion();
  EXPECT_EQ(region.size(), 2);
  EXPECT_EQ(region, region.toUpper());
}

}  // namespace
}  // namespace korrimo
