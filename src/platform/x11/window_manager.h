#pragma once

#include "platform/x11/x_connection.h"

#include <QMargins>

namespace korrimo::x11 {

// The window manager's side of other windows (EWMH): which window is
// active, asking for another one, keeping one above the rest.

// The active window, or 0 when there is none or no window manager says.
xcb_window_t ActiveWindow(XConnection& x);

// Asks the window manager to make `window` active: raise it, give it the
// focus, and show it if it is minimised.
void RequestActivation(XConnection& x, xcb_window_t window);

// The widths of the frame the window manager puts around `window` (EWMH
// frame extents). A window it has not taken on yet is asked about first,
// as a window about to be placed is; zeros without a window manager that
// tells.
QMargins FrameExtents(XConnection& x, xcb_window_t window);

// Keeps `window` above normal windows or ends that. A window that is not
// (yet) managed carries the request in its own state property, which the
// window manager reads when it maps the window.
void SetAbove(XConnection& x, xcb_window_t window, bool above);

}  // namespace korrimo::x11
