#pragma once

#include <xcb/xcb.h>

#include <QByteArray>

namespace korrimo::x11 {

// Takes the X selection `name` for a small window of this connection when
// no client owns it, and reports whether it did. Looking and taking happen
// while the server is grabbed, so of any number of clients asking at once
// exactly one gets it; it stays theirs until their connection closes (the
// way window managers and tray hosts claim their place on a display).
bool ClaimSelection(xcb_connection_t* conn, xcb_window_t root, const QByteArray& name);

}  // namespace korrimo::x11
