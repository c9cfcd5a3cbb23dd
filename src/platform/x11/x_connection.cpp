/*
 * Wraps the xcb connection Qt already holds. The constructor borrows the connection and the root
 * of DISPLAY's screen; without a GUI application on X11, the object stays invalid. Atom caches
 * interned atoms, Values reads 32-bit property items, and AskWindowManager sends its client
 * messages to that root through SendMessage. Atom, Values and SendMessage use conn_ without
 * checking it, so callers test valid() first.
 */
#include "platform/x11/x_connection.h"

#include <QGuiApplication>

#include <cstring>

namespace korrimo::x11 {

namespace {

// The root of the screen that DISPLAY names, the one Qt opened.
xcb_window_t DefaultRoot(xcb_connection_t* conn) {
  // If DISPLAY cannot be parsed, screen stays 0; on success, the host string that xcb allocated is
  // freed.
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen) != 0) std::free(host);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
  // Never steps past the last screen: with 2 screens and DISPLAY naming screen 5, it stops after
  // one step, on the second.
  for (int i = 0; i < screen && it.rem > 1; ++i) xcb_screen_next(&it);
  return it.data != nullptr ? it.data->root : 0;
}

}  // namespace

XConnection::XConnection() {
  // The terminal commands run under a plain QCoreApplication: no display,
  // and no QGuiApplication to ask for one.
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  conn_ = x11->connection();
  root_ = DefaultRoot(conn_);
}

xcb_atom_t XConnection::Atom(const char* name) {
  const QByteArray key(name);
  if (auto it = atoms_.constFind(key); it != atoms_.constEnd()) return *it;
  auto cookie = xcb_intern_atom(conn_, 0, std::uint16_t(key.size()), name);
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(conn_, cookie, nullptr));
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  // A failed intern is not cached, so the next call asks the server again.
  if (atom != XCB_ATOM_NONE) atoms_.insert(key, atom);
  return atom;
}

std::vector<std::uint32_t> XConnection::Values(xcb_window_t window, xcb_atom_t property,
                                               xcb_atom_t type) {
  // At most 1024 32-bit units (4096 bytes) are fetched; a longer property comes back cut.
  auto cookie = xcb_get_property(conn_, 0, window, property, type, 0, 1024);
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(conn_, cookie, nullptr));
  // A missing property comes back with type None, so it gives an empty list, as a wrong type or
  // format does.
  if (!reply || reply->type != type || reply->format != 32) return {};
  const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes; dividing by 4 gives the item count, so 16 bytes of frame extents give
  // 4 items.
  return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

void XConnection::SendMessage(xcb_window_t destination, std::uint32_t mask, xcb_window_t window,
                              xcb_atom_t type, const std::array<std::uint32_t, 5>& data) {
  xcb_client_message_event_t event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  std::memcpy(event.data.data32, data.data(), sizeof event.data.data32);
  // Checked and then discarded: a window that has just gone away is not
  // worth an error report on Qt's event queue.
  auto cookie =
      xcb_send_event_checked(conn_, 0, destination, mask, reinterpret_cast<const char*>(&event));
  xcb_discard_reply(conn_, cookie.sequence);
}

void XConnection::AskWindowManager(xcb_window_t window, xcb_atom_t type,
                                   const std::array<std::uint32_t, 5>& data) {
  // Substructure redirect and notify are the mask EWMH sets for requests to the window manager.
  SendMessage(root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
              window, type, data);
}

}  // namespace korrimo::x11
