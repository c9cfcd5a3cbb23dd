/*
 * Runs a reader with a callback that keeps each card until a count limit is crossed. The callback
 * then returns false, which stops the reader.
 */
#include "interchange/card_reading.h"

namespace korrimo {

CardFile CollectCards(const std::function<QString(const TakeCard&)>& read) {
  CardFile file;
  std::size_t entries = 0;
  QString tooMany;
  file.error = read([&](Card card) {
    entries += card.entries.size();
    // The limit is checked before the card is kept, so card number 100001 is the first one
    // refused.
    if (file.cards.size() == std::size_t(kMostCards))
      tooMany = QString("more than %1 contacts in the file").arg(kMostCards);
    else if (entries > std::size_t(kMostEntries))
      tooMany = QString("more than %1 further numbers and addresses in the file").arg(kMostEntries);
    else
      file.cards.push_back(std::move(card));
    return tooMany.isEmpty();
  });
  // An overflow message replaces the reader's own. Any error empties the list, so a partial file
  // is never returned.
  if (!tooMany.isEmpty()) file.error = tooMany;
  if (!file.error.isEmpty()) file.cards.clear();
  return file;
}

}  // namespace korrimo
