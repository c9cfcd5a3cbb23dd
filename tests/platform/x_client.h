#pragma once

#include <xcb/xcb.h>

#include <QByteArray>

#include <vector>

namespace korrimo::test {

// Another X client beside the code under test, with a connection of its
// own: it makes windows of "another program" and reads what the window
// manager wrote.
class XClient {
 public:
  XClient();
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  xcb_atom_t Atom(const char* name);
  // An unmapped top-level window.
  xcb_window_t CreateWindow();
  void SetText(xcb_window_t window, const char* property, const char* type, const QByteArray& text);
  void Map(xcb_window_t window);
  // The atoms in a window's ATOM-list property, e.g. _NET_WM_STATE.
  std::vector<xcb_atom_t> Atoms(xcb_window_t window, const char* property);
  bool HasAtom(xcb_window_t window, const char* property, const char* atom);
  // Whether the window manager has taken the window on (ICCCM WM_STATE).
  bool Managed(xcb_window_t window);

 private:
  void Sync();
  xcb_connection_t* conn_;
  xcb_window_t root_ = 0;
};

}  // namespace korrimo::test
