/*
 * Implements XClient over its own xcb connection, apart from Qt's. It creates and maps bare
 * windows, writes text properties, and reads atom lists and WM_STATE. Each call that changes the
 * server ends with Sync. Sync's round trip means the server has acted on the request before the
 * call returns, so the code under test sees the result at once. Reply owns xcb replies and
 * releases them with free.
 */
#include "x_client.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace korrimo::test {

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

}  // namespace

XClient::XClient() {
  int screen = 0;
  // A null display name means DISPLAY is used; screen receives the default screen number.
  conn_ = xcb_connect(nullptr, &screen);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
  // Steps the roots iterator to that screen; its root becomes the parent of every window
  // CreateWindow makes.
  for (int i = 0; i < screen; ++i) xcb_screen_next(&it);
  root_ = it.data->root;
}

XClient::~XClient() { xcb_disconnect(conn_); }

xcb_atom_t XClient::Atom(const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      conn_, xcb_intern_atom(conn_, 0, std::uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Waits until the server has carried out every request sent so far, so that
// another connection sees their effect at once.
void XClient::Sync() {
  // Any request with a reply would do: once its reply arrives, every earlier request has been
  // processed.
  std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
}

xcb_window_t XClient::CreateWindow() {
  const xcb_window_t window = xcb_generate_id(conn_);
  // Border 0, depth and visual copied from the root, and no attribute values.
  xcb_create_window(conn_, XCB_COPY_FROM_PARENT, window, root_, 10, 10, 120, 80, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  Sync();
  return window;
}

void XClient::SetText(xcb_window_t window, const char* property, const char* type,
                      const QByteArray& text) {
  // Format 8 makes the length a count of bytes, so text.size() is the element count.
  xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window, Atom(property), Atom(type), 8,
                      std::uint32_t(text.size()), text.constData());
  Sync();
}

void XClient::Map(xcb_window_t window) {
  xcb_map_window(conn_, window);
  Sync();
}

std::vector<xcb_atom_t> XClient::Atoms(xcb_window_t window, const char* property) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      conn_, xcb_get_property(conn_, 0, window, Atom(property), XCB_ATOM_ATOM, 0, 256), nullptr));
  // A missing property has format 0 and gives an empty list.
  if (!reply || reply->format != 32) return {};
  const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes here, so dividing by 4 gives the number of atoms.
  return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

bool XClient::HasAtom(xcb_window_t window, const char* property, const char* atom) {
  const auto atoms = Atoms(window, property);
  return std::find(atoms.begin(), atoms.end(), Atom(atom)) != atoms.end();
}

bool XClient::Managed(xcb_window_t window) {
  const xcb_atom_t wmState = Atom("WM_STATE");
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      conn_, xcb_get_property(conn_, 0, window, wmState, wmState, 0, 2), nullptr));
  // The first 32-bit field of WM_STATE is the state. 0 is Withdrawn, so a nonzero value means the
  // window manager has the window in its care.
  return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4 &&
         *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) != 0;
}

}  // namespace korrimo::test
