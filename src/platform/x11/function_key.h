#pragma once

#include "platform/x11/x_connection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace korrimo::x11 {

// How long a release waits for the press that would make it a repeat of a
// held key: X sends the two together, but a busy program may read them apart.
// Only where the server cannot leave those releases out (see below).
inline constexpr int kRepeatWaitMs = 50;

// How a held key's repeats are told from a release and a new press.
enum class RepeatDetection {
  Server,  // the server leaves their releases out where it can; else Timed
  Timed,   // a release waits kRepeatWaitMs for the press of a repeat
};

// Watches one function key system-wide: a passive grab of exactly that key
// on the root window, so that it reaches this program whichever window has
// the focus and never reaches that window. Num Lock and Caps Lock do not
// matter; with any other modifier held the key is left alone. A held key
// is reported as the Windows keyboard hook does: repeated presses, then one
// release.
class FunctionKeyWatch : public QAbstractNativeEventFilter {
 public:
  explicit FunctionKeyWatch(XConnection& x, RepeatDetection detection = RepeatDetection::Server);
  ~FunctionKeyWatch() override;
  FunctionKeyWatch(const FunctionKeyWatch&) = delete;
  FunctionKeyWatch& operator=(const FunctionKeyWatch&) = delete;

  // 0 stops watching; 113..123 (the Windows key codes) watch F2..F12; any
  // other value stops watching as well.
  void Watch(int keyCode);
  // Gets true on press, false on release, on the user-interface thread.
  void SetHandler(std::function<void(bool pressed)> handler) { handler_ = std::move(handler); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // Whether the server leaves out the releases of a held key's repeats.
  bool DetectsRepeats() const { return detectsRepeats_; }

 private:
  void Grab(bool on);
  void OnKey(bool pressed, xcb_timestamp_t time);
  void Report(bool pressed);

  XConnection& x_;
  std::vector<xcb_keycode_t> keys_;
  std::vector<std::uint16_t> modifierSets_;
  std::function<void(bool)> handler_;
  bool detectsRepeats_ = false;
  // The time of a release not yet reported (see OnKey).
  std::optional<xcb_timestamp_t> pendingRelease_;
  // Ends the pending-release checks with this object.
  QObject context_;
};

}  // namespace korrimo::x11
