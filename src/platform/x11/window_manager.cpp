#include "platform/x11/window_manager.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace korrimo::x11 {

namespace {

// Long enough for a busy window manager to answer; reached only when it
// announces frame extents and then sets none.
constexpr int kFrameExtentsWaitMs = 500;
constexpr int kPollMs = 2;

enum StateAction : std::uint32_t { kRemove = 0, kAdd = 1 };

// ICCCM: the window manager gives every window it manages a WM_STATE other
// than Withdrawn (0).
bool IsManaged(XConnection& x, xcb_window_t window) {
  const xcb_atom_t wmState = x.Atom("WM_STATE");
  const auto state = x.Values(window, wmState, wmState);
  return !state.empty() && state[0] != 0;
}

bool Supports(XConnection& x, xcb_atom_t feature) {
  const auto supported = x.Values(x.root(), x.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
  return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

void WriteStateAtom(XConnection& x, xcb_window_t window, xcb_atom_t atom, bool present) {
  const xcb_atom_t property = x.Atom("_NET_WM_STATE");
  auto atoms = x.Values(window, property, XCB_ATOM_ATOM);
  std::erase(atoms, atom);
  if (present) atoms.push_back(atom);
  auto cookie =
      xcb_change_property_checked(x.get(), XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM,
                                  32, std::uint32_t(atoms.size()), atoms.data());
  xcb_discard_reply(x.get(), cookie.sequence);
}

}  // namespace

xcb_window_t ActiveWindow(XConnection& x) {
  if (!x.valid()) return 0;
  const auto active = x.Values(x.root(), x.Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
  return active.empty() ? 0 : active[0];
}

void RequestActivation(XConnection& x, xcb_window_t window) {
  if (!x.valid() || window == 0) return;
  x.AskWindowManager(window, x.Atom("_NET_ACTIVE_WINDOW"),
                     {kPagerSource, XCB_CURRENT_TIME, 0, 0, 0});
  x.Flush();
}

QMargins FrameExtents(XConnection& x, xcb_window_t window) {
  if (!x.valid() || window == 0) return {};
  const xcb_atom_t property = x.Atom("_NET_FRAME_EXTENTS");
  auto extents = x.Values(window, property, XCB_ATOM_CARDINAL);
  const xcb_atom_t request = x.Atom("_NET_REQUEST_FRAME_EXTENTS");
  if (extents.size() != 4 && Supports(x, request)) {
    x.AskWindowManager(window, request, {0, 0, 0, 0, 0});
    x.Flush();
    // The window manager answers in a moment; the program is placing its
    // window before showing it and has nothing else to do meanwhile.
    const QDeadlineTimer deadline(kFrameExtentsWaitMs);
    while (extents.size() != 4 && !deadline.hasExpired()) {
      QThread::msleep(kPollMs);
      extents = x.Values(window, property, XCB_ATOM_CARDINAL);
    }
  }
  if (extents.size() != 4) return {};
  return {int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])};
}

void SetAbove(XConnection& x, xcb_window_t window, bool above) {
  if (!x.valid() || window == 0) return;
  const xcb_atom_t aboveAtom = x.Atom("_NET_WM_STATE_ABOVE");
  if (!IsManaged(x, window)) WriteStateAtom(x, window, aboveAtom, above);
  // Also asked of the window manager: a window that has just been shown
  // may be managed by the time the request arrives.
  x.AskWindowManager(window, x.Atom("_NET_WM_STATE"),
                     {above ? kAdd : kRemove, aboveAtom, 0, kPagerSource, 0});
  x.Flush();
}

}  // namespace korrimo::x11
