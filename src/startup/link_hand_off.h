#pragma once

#include "platform/copy_channel.h"
#include "platform/platform.h"

#include <QString>

#include <cstdio>

namespace korrimo {

// A telephone link's number when another copy of the program is the one
// that runs: handed to it through `channel`, tried again for up to `waitMs`
// (that copy may still be starting, or busy with a flood of connections).
// When it cannot be handed over, the user is told why, on `err` and in a
// message box, since a link is usually followed from the desktop. Returns
// the exit status: 0 when handed over, 1 when the number was not dialled.
int HandToRunningCopy(Platform& platform, const ChannelPlace& channel, const QString& number,
                      int waitMs, std::FILE* err);

}  // namespace korrimo
