#pragma once

#include "interchange/contact.h"

#include <functional>

namespace korrimo {

// Takes each card as soon as a reader has it whole; false stops the reading.
using TakeCard = std::function<bool(Card)>;

// Bounds far above what address books write (a data set has room for 3,000
// contacts with 25 further entries each): a file beyond them is refused
// rather than held in memory. Numbers and addresses are counted with their
// labels and colours, as a reader keeps them.
inline constexpr int kMostCards = 100000;
inline constexpr int kMostValuesPerCard = 1000;
inline constexpr int kMostEntries = 1000000;

// Every card `read` hands on, or its error: a file of more than kMostCards
// cards or kMostEntries further entries in all is refused.
CardFile CollectCards(const std::function<QString(const TakeCard&)>& read);

}  // namespace korrimo
