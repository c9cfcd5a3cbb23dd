/*
 * Tests CollectCards, which takes a reader function, collects the cards that reader hands to its
 * TakeCard callback, and enforces limits on cards and entries. Whenever it reports an error,
 * including one passed on from the reader, the result holds no cards.
 */
#include "interchange/card_reading.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// A reader that hands on `cards` cards of `entries` entries each.
std::function<QString(const TakeCard&)> Reader(int cards, int entries) {
  // Stops handing on cards as soon as take returns false.
  return [cards, entries](const TakeCard& take) {
    Card card;
    card.name = "A";
    card.entries.resize(std::size_t(entries));
    for (int i = 0; i < cards; ++i)
      if (!take(card)) break;
    return QString();
  };
}

TEST(CardReading, RefusesMoreCardsOrEntriesThanItHolds) {
  struct Case {
    const char* what;
    int cards;
    int entries;
    QString error;
  };
  const Case cases[] = {
      {"the most cards", kMostCards, 0, ""},
      {"one card too many", kMostCards + 1, 0, "more than 100000 contacts in the file"},
      {"the most entries", 2, kMostEntries / 2, ""},
      {"one entry too many", 1, kMostEntries + 1,
       "more than 1000000 further numbers and addresses in the file"},
  };
  for (const Case& c : cases) {
    const CardFile file = CollectCards(Reader(c.cards, c.entries));
    EXPECT_EQ(file.error, c.error) << c.what;
    // A refused file keeps none of the cards taken before the limit was passed.
    EXPECT_EQ(file.cards.size(), c.error.isEmpty() ? std::size_t(c.cards) : 0u) << c.what;
  }
}

TEST(CardReading, PassesOnTheReadersError) {
  const CardFile file = CollectCards([](const TakeCard& take) {
    // The one card taken is dropped because the reader then returns an error.
    take(Card{});
    return QString("broken");
  });
  EXPECT_EQ(file.error, "broken");
  EXPECT_TRUE(file.cards.empty());
}

}  // namespace
}  // namespace korrimo
