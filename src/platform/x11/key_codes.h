#pragma once

#include "platform/x11/x_connection.h"

#include <cstdint>
#include <vector>

namespace korrimo::x11 {

// The key codes that give the function key F<n> in the current keyboard map.
std::vector<xcb_keycode_t> FunctionKeyCodes(XConnection& x, int n);

// The modifier bit that Num Lock sets (Mod2 on nearly every keyboard map).
std::uint16_t NumLockMask(XConnection& x);

}  // namespace korrimo::x11
