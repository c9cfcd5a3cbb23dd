#include "platform/x11/show_request.h"

#include "platform/x11/own_windows.h"
#include "platform/x11/window_manager.h"

#include <QCoreApplication>
#include <QWidget>

namespace korrimo::x11 {

ShowRequests::ShowRequests(XConnection& x) : x_(x) {
  if (!x_.valid()) return;
  request_ = x_.Atom("_KORRIMO_SHOW_NORMAL");
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ShowRequests::~ShowRequests() {
  if (request_ != XCB_ATOM_NONE) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void ShowRequests::ShowNormalInFront(xcb_window_t window) {
  if (request_ == XCB_ATOM_NONE || window == 0) return;
  // No event mask: the message goes to the client that created the window.
  x_.SendMessage(window, XCB_EVENT_MASK_NO_EVENT, window, request_, {});
  // Enough for a shown or minimised window of another program; for a
  // hidden one the window manager ignores it and only its owner can help.
  RequestActivation(x_, window);
}

bool ShowRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
  if (client->type != request_) return false;
  if (QWidget* widget = OwnTopLevelWidget(client->window)) {
    widget->showNormal();
    widget->raise();
    widget->activateWindow();
    // Qt's own activation request may be turned down as focus stealing; a
    // request in the pager's name is not. It follows the map request on the
    // same connection, so the window manager sees the window mapped first.
    RequestActivation(x_, client->window);
  }
  return true;
}

}  // namespace korrimo::x11
