#pragma once

#include <QString>

namespace korrimo {

// An entry's label in plain words. Apple's address books write their own
// labels in code ("_$!<AssistantPhone>!$_"): these become the words their
// programs show ("Assistant", "Home fax", "Mobile"). Any other label stays as
// it is.
QString PlainLabel(const QString& label);

}  // namespace korrimo
