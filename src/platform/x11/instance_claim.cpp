#include "platform/x11/instance_claim.h"

#include "platform/x11/x_connection.h"

namespace korrimo::x11 {

namespace {

xcb_window_t OwnerOf(xcb_connection_t* conn, xcb_atom_t selection) {
  Reply<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, selection), nullptr));
  return reply ? reply->owner : xcb_window_t(XCB_NONE);
}

}  // namespace

bool ClaimSelection(xcb_connection_t* conn, xcb_window_t root, const QByteArray& name) {
  Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      conn, xcb_intern_atom(conn, 0, std::uint16_t(name.size()), name.constData()), nullptr));
  if (!atom) return false;
  const xcb_window_t owner = xcb_generate_id(conn);
  xcb_create_window(conn, 0, owner, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_grab_server(conn);
  bool mine = false;
  if (OwnerOf(conn, atom->atom) == XCB_NONE) {
    xcb_set_selection_owner(conn, owner, atom->atom, XCB_CURRENT_TIME);
    mine = OwnerOf(conn, atom->atom) == owner;
  }
  xcb_ungrab_server(conn);
  if (!mine) xcb_destroy_window(conn, owner);
  xcb_flush(conn);
  return mine;
}

}  // namespace korrimo::x11
