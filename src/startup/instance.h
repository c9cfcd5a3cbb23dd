#pragma once

#include "platform/platform.h"

#include <QDateTime>
#include <QString>

namespace korrimo {

// Decides whether this copy runs. The platform's arbiter lets exactly one of
// the copies started at any moment through; a copy turned away looks for the
// running one by its caption (this minute's or the previous one's), brings
// it forward when found, and ends. Returns the caption this copy starts with.
QString CheckInstance(Platform& platform, const QDateTime& now);

}  // namespace korrimo
