#pragma once

#include <xcb/xcb.h>

class QWidget;

namespace korrimo::x11 {

// The top-level widget of this program whose X window is `window`, or null.
QWidget* OwnTopLevelWidget(xcb_window_t window);

}  // namespace korrimo::x11
