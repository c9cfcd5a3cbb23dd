#include "platform/x11/function_key.h"

#include "platform/platform.h"
#include "platform/x11/key_codes.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace korrimo::x11 {

namespace {

constexpr int kFirstKeyCode = FunctionKeyCode(2);
constexpr int kLastKeyCode = FunctionKeyCode(12);

}  // namespace

FunctionKeyWatch::FunctionKeyWatch(XConnection& x) : x_(x) {
  if (x_.valid()) QCoreApplication::instance()->installNativeEventFilter(this);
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
