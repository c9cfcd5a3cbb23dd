#pragma once

#include "platform/platform.h"

#include <QDateTime>
#include <QString>

namespace korrimo {

// Looks for a running copy by its caption (this minute's or the previous
// one's). If one is found it is brought forward and this program ends;
// otherwise returns the caption this copy starts with.
QString CheckInstance(Platform& platform, const QDateTime& now);

}  // namespace korrimo
