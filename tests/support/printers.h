/*
 * Readable googletest output for Qt strings and print troubles; each PrintTo sits in its type's
 * namespace, where googletest looks for it.
 */
#pragma once

#include "platform/printer.h"

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable Qt strings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }

namespace korrimo {

inline void PrintTo(const PrintTrouble& t, std::ostream* os) {
  // Indexed by the kind's integer value, so only its first three values have names.
  static const char* const kKinds[] = {"no answer", "refused", "held"};
  *os << kKinds[int(t.kind)] << " at \"" << t.where.toStdString() << "\": \""
      << t.reasons.join("\" \"").toStdString() << '"';
}

}  // namespace korrimo
