#include "platform/x11/function_key.h"

#include "platform/platform.h"
#include "platform/x11/key_codes.h"

#include <QCoreApplication>
#include <QTimer>

// The XKB header names a field `explicit`, a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>

namespace korrimo::x11 {

namespace {

constexpr int kFirstKeyCode = FunctionKeyCode(2);
constexpr int kLastKeyCode = FunctionKeyCode(12);

// Asks the server to send a held key as presses alone, without the release
// before each repeat (`on`), or with it; true when it will leave the
// releases out. The flag holds for the whole connection: Qt's own keys then
// see one release per hold too, which is what the windows act on.
bool SetDetectableRepeats(XConnection& x, bool on) {
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(x.get(), &xcb_xkb_id);
  if (xkb == nullptr || !xkb->present) return false;
  const Reply<xcb_xkb_use_extension_reply_t> use(xcb_xkb_use_extension_reply(
      x.get(), xcb_xkb_use_extension(x.get(), XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
      nullptr));
  if (!use || !use->supported) return false;
  const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  const Reply<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
      x.get(),
      xcb_xkb_per_client_flags(x.get(), XCB_XKB_ID_USE_CORE_KBD, flag, on ? flag : 0, 0, 0, 0),
      nullptr));
  return flags && (flags->supported & flag) != 0 && (flags->value & flag) != 0;
}

}  // namespace

FunctionKeyWatch::FunctionKeyWatch(XConnection& x, RepeatDetection detection) : x_(x) {
  if (!x_.valid()) return;
  detectsRepeats_ = SetDetectableRepeats(x_, detection == RepeatDetection::Server);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

FunctionKeyWatch::~FunctionKeyWatch() {
  if (!x_.valid()) return;
  Grab(false);
  x_.Flush();
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FunctionKeyWatch::Watch(int keyCode) {
  if (!x_.valid()) return;
  Grab(false);
  keys_.clear();
  if (keyCode >= kFirstKeyCode && keyCode <= kLastKeyCode) {
    keys_ = FunctionKeyCodes(x_, FunctionKeyNumber(keyCode));
    const std::uint16_t numLock = NumLockMask(x_);
    const std::uint16_t capsLock = XCB_MOD_MASK_LOCK;
    modifierSets_ = {0, numLock, capsLock, std::uint16_t(numLock | capsLock)};
    Grab(true);
  }
  x_.Flush();
}

void FunctionKeyWatch::Grab(bool on) {
  for (xcb_keycode_t key : keys_) {
    for (std::uint16_t modifiers : modifierSets_) {
      // Errors (another program holds the same grab) are let go: there is
      // no one to tell, and the key then simply is not watched.
      xcb_void_cookie_t cookie = on ? xcb_grab_key_checked(x_.get(), 0, x_.root(), modifiers, key,
                                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)
                                    : xcb_ungrab_key_checked(x_.get(), key, x_.root(), modifiers);
      xcb_discard_reply(x_.get(), cookie.sequence);
    }
  }
}

bool FunctionKeyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const auto type = event->response_type & 0x7f;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  // Press and release share one layout.
  const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
  if (key->event != x_.root() || std::find(keys_.begin(), keys_.end(), key->detail) == keys_.end())
    return false;
  OnKey(type == XCB_KEY_PRESS, key->time);
  return true;
}

void FunctionKeyWatch::OnKey(bool pressed, xcb_timestamp_t time) {
  if (pressed) {
    // A press at the very time of the release before it is X repeating a
    // held key: that release was none.
    const bool repeat = pendingRelease_ == time;
    if (pendingRelease_ && !repeat) Report(false);
    pendingRelease_.reset();
    Report(true);
    return;
  }
  if (detectsRepeats_) {
    Report(false);
    return;
  }
  // Decided once the press of a repeat would have come.
  pendingRelease_ = time;
  QTimer::singleShot(kRepeatWaitMs, &context_, [this, time] {
    if (pendingRelease_ != time) return;
    pendingRelease_.reset();
    Report(false);
  });
}

void FunctionKeyWatch::Report(bool pressed) {
  // A copy, so that the handler may replace itself.
  if (auto handler = handler_) handler(pressed);
}

}  // namespace korrimo::x11
