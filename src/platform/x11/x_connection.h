#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QHash>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace korrimo::x11 {

// Owns a reply that xcb allocated with malloc.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Qt's own connection to the X server and the few requests the platform layer
// builds on. Not valid when Qt runs on another platform (offscreen, Wayland);
// callers then do nothing.
class XConnection {
 public:
  XConnection();

  bool valid() const { return conn_ != nullptr; }
  xcb_connection_t* get() const { return conn_; }
  xcb_window_t root() const { return root_; }

  // The atom named `name`, interned once per run.
  xcb_atom_t Atom(const char* name);

  // The 32-bit items of a property of type `type` (windows, atoms,
  // cardinals); empty when the property or the window is missing.
  std::vector<std::uint32_t> Values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

  // A 32-bit client message about `window`, sent to `destination`: to the
  // root with the redirect mask for window-manager requests, or with no mask
  // to the client that created `destination`. A vanished window is ignored.
  void SendMessage(xcb_window_t destination, std::uint32_t mask, xcb_window_t window,
                   xcb_atom_t type, const std::array<std::uint32_t, 5>& data);
  // A request to the window manager about `window` (EWMH).
  void AskWindowManager(xcb_window_t window, xcb_atom_t type,
                        const std::array<std::uint32_t, 5>& data);

  void Flush() { xcb_flush(conn_); }

 private:
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  QHash<QByteArray, xcb_atom_t> atoms_;
};

// Source indication of EWMH requests: a pager, whose requests the window
// manager carries out without second-guessing them.
inline constexpr std::uint32_t kPagerSource = 2;

}  // namespace korrimo::x11
