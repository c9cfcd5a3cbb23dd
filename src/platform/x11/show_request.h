#pragma once

#include "platform/x11/x_connection.h"

#include <QAbstractNativeEventFilter>

namespace korrimo::x11 {

// Brings a window forward in its normal state, even a hidden one of another
// copy of this program. Only the program that owns a window can show it
// again and keep its own idea of the window's state right, so the request
// goes to the owner as a client message of our own; every copy answers it
// for its own top-level widgets. Windows of other programs are asked of the
// window manager as well.
class ShowRequests : public QAbstractNativeEventFilter {
 public:
  explicit ShowRequests(XConnection& x);
  ~ShowRequests() override;
  ShowRequests(const ShowRequests&) = delete;
  ShowRequests& operator=(const ShowRequests&) = delete;

  void ShowNormalInFront(xcb_window_t window);

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  XConnection& x_;
  xcb_atom_t request_ = XCB_ATOM_NONE;
};

}  // namespace korrimo::x11
