#pragma once

#include <QString>

namespace korrimo {

// What reaches the modem: the text trimmed, then only digits and commas.
QString CleanNumber(const QString& number);

}  // namespace korrimo
