#include "platform/x11/key_codes.h"

#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <memory>

namespace korrimo::x11 {

namespace {

// From X11/keysymdef.h; F<n> follow F1 in order.
constexpr xcb_keysym_t kF1 = 0xffbe;
constexpr xcb_keysym_t kNumLock = 0xff7f;

struct SymbolsDeleter {
  void operator()(xcb_key_symbols_t* symbols) const { xcb_key_symbols_free(symbols); }
};

// Every key code that gives `keysym`; the keyboard map is read afresh, as
// the user may have changed it since the last call.
std::vector<xcb_keycode_t> KeyCodesOf(XConnection& x, xcb_keysym_t keysym) {
  std::unique_ptr<xcb_key_symbols_t, SymbolsDeleter> symbols(xcb_key_symbols_alloc(x.get()));
  if (!symbols) return {};
  Reply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols.get(), keysym));
  std::vector<xcb_keycode_t> result;
  for (const xcb_keycode_t* code = codes.get(); code != nullptr && *code != XCB_NO_SYMBOL; ++code)
    result.push_back(*code);
  return result;
}

}  // namespace

std::vector<xcb_keycode_t> FunctionKeyCodes(XConnection& x, int n) {
  if (!x.valid() || n < 1 || n > 12) return {};
  return KeyCodesOf(x, kF1 + xcb_keysym_t(n - 1));
}

std::uint16_t NumLockMask(XConnection& x) {
  const auto numLock = KeyCodesOf(x, kNumLock);
  Reply<xcb_get_modifier_mapping_reply_t> map(
      xcb_get_modifier_mapping_reply(x.get(), xcb_get_modifier_mapping(x.get()), nullptr));
  if (!map || numLock.empty()) return XCB_MOD_MASK_2;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map.get());
  const int perModifier = map->keycodes_per_modifier;
  for (int modifier = 0; modifier < 8; ++modifier) {
    for (int i = 0; i < perModifier; ++i) {
      const xcb_keycode_t code = codes[modifier * perModifier + i];
      if (code != 0 && std::find(numLock.begin(), numLock.end(), code) != numLock.end())
        return std::uint16_t(1u << modifier);
    }
  }
  return XCB_MOD_MASK_2;
}

}  // namespace korrimo::x11
