#include "platform/x11/window_title.h"

#include <utility>

namespace korrimo::x11 {

void ClearTitle(XConnection& x, xcb_window_t window) {
  if (!x.valid() || window == 0) return;
  const std::pair<xcb_atom_t, xcb_atom_t> titles[] = {
      {x.Atom("_NET_WM_NAME"), x.Atom("UTF8_STRING")}, {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
  for (const auto& [property, type] : titles) {
    // Checked, so that a window already gone raises no error in Qt's loop.
    auto cookie = xcb_change_property_checked(x.get(), XCB_PROP_MODE_REPLACE, window, property,
                                              type, 8, 0, nullptr);
    xcb_discard_reply(x.get(), cookie.sequence);
  }
  x.Flush();
}

}  // namespace korrimo::x11
