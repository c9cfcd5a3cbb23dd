#pragma once

#include "platform/x11/x_connection.h"

#include <QString>

namespace korrimo::x11 {

// A top-level window of any client whose title is exactly `title`, shown or
// hidden, or 0. With a reparenting window manager a shown client sits inside
// a frame one or two levels below the root, while a hidden (withdrawn) one
// is a child of the root, so three levels are searched; where a frame
// repeats its client's title, the client, lying deeper, is the one returned.
// `except` (0 for none) is passed over.
xcb_window_t FindWindowByTitle(XConnection& x, const QString& title, xcb_window_t except);

}  // namespace korrimo::x11
