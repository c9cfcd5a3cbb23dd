#pragma once

#include "platform/x11/x_connection.h"

namespace korrimo::x11 {

// Gives `window` an empty title, in both the EWMH and the ICCCM property.
// Qt writes the program's name into a title left empty; a window manager
// shows an empty title on a dialog that belongs to another window.
void ClearTitle(XConnection& x, xcb_window_t window);

}  // namespace korrimo::x11
