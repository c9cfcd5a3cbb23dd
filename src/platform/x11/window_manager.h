#pragma once

#include "platform/x11/x_connection.h"

namespace korrimo::x11 {

// The window manager's side of other windows (EWMH): which window is
// active, asking for another one, keeping one above the rest.

// The active window, or 0 when there is none or no window manager says.
xcb_window_t ActiveWindow(XConnection& x);

// Asks the window manager to make `window` active: raise it, give it the
// focus, and show it if it is minimised.
void RequestActivation(XConnection& x, xcb_window_t window);

// Waits, briefly and without running any other events, until the window
// manager has made `window` active, so that the answer of ActiveWindow
// right afterwards is the window manager's decision and not what was
// active before. Returns at once when no window manager reports the
// active window.
void AwaitActivation(XConnection& x, xcb_window_t window);

// Keeps `window` above normal windows or ends that. A window that is not
// (yet) managed carries the request in its own state property, which the
// window manager reads when it maps the window.
void SetAbove(XConnection& x, xcb_window_t window, bool above);

}  // namespace korrimo::x11
