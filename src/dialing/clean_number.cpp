/*
 * Keeps only ASCII digits and commas of the trimmed text: " 555-12,3 " gives "55512,3".
 */
#include "dialing/clean_number.h"

namespace korrimo {

QString CleanNumber(const QString& number) {
  QString cleaned;
  for (QChar c : number.trimmed()) {
    if (c.isDigit() && c.unicode() < 128) cleaned += c;
    if (c == ',') cleaned += c;
  }
  return cleaned;
}

}  // namespace korrimo
