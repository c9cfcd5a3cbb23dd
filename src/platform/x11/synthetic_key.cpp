#include "platform/x11/synthetic_key.h"

#include "platform/x11/key_codes.h"

#include <xcb/xtest.h>

namespace korrimo::x11 {

void SendFunctionKey(XConnection& x, int n) {
  if (!x.valid()) return;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(x.get(), &xcb_test_id);
  if (xtest == nullptr || xtest->present == 0) return;
  const auto codes = FunctionKeyCodes(x, n);
  if (codes.empty()) return;
  for (std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
    xcb_test_fake_input(x.get(), type, codes.front(), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  x.Flush();
}

}  // namespace korrimo::x11
