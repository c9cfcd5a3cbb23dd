#include "platform/x11/window_search.h"

#include <optional>
#include <vector>

namespace korrimo::x11 {

namespace {

constexpr int kLevels = 3;

// The children of all `parents`, asked for in one batch.
std::vector<xcb_window_t> ChildrenOf(XConnection& x, const std::vector<xcb_window_t>& parents) {
  std::vector<xcb_query_tree_cookie_t> cookies;
  cookies.reserve(parents.size());
  for (xcb_window_t w : parents) cookies.push_back(xcb_query_tree(x.get(), w));
  std::vector<xcb_window_t> children;
  for (auto cookie : cookies) {
    Reply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(x.get(), cookie, nullptr));
    if (!reply) continue;  // the window went away meanwhile
    const xcb_window_t* first = xcb_query_tree_children(reply.get());
    children.insert(children.end(), first, first + xcb_query_tree_children_length(reply.get()));
  }
  return children;
}

struct TitleRequest {
  xcb_get_property_cookie_t netName;
  xcb_get_property_cookie_t name;
};

// A title property's text; nothing when the window has no such property,
// and an empty text when it is longer than was asked for (so no match).
std::optional<QString> TextOf(XConnection& x, xcb_get_property_cookie_t cookie, xcb_atom_t utf8) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(x.get(), cookie, nullptr));
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return std::nullopt;
  if (reply->bytes_after != 0) return QString();
  const char* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const int length = xcb_get_property_value_length(reply.get());
  // WM_NAME is Latin-1 unless its type says UTF-8.
  return reply->type == utf8 ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
}

}  // namespace

xcb_window_t FindWindowByTitle(XConnection& x, const QString& title, xcb_window_t except) {
  if (!x.valid() || title.isEmpty()) return 0;
  const xcb_atom_t netName = x.Atom("_NET_WM_NAME");
  const xcb_atom_t utf8 = x.Atom("UTF8_STRING");
  // Enough 32-bit units for the title and one more byte: a longer title
  // leaves bytes unread and is rejected without being fetched whole.
  const auto units = std::uint32_t(title.toUtf8().size() / 4 + 1);

  xcb_window_t found = 0;
  std::vector<xcb_window_t> level = ChildrenOf(x, {x.root()});
  for (int depth = 1; depth <= kLevels && !level.empty(); ++depth) {
    std::vector<TitleRequest> requests;
    requests.reserve(level.size());
    for (xcb_window_t w : level) {
      requests.push_back(
          {xcb_get_property(x.get(), 0, w, netName, XCB_ATOM_ANY, 0, units),
           xcb_get_property(x.get(), 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, units)});
    }
    for (std::size_t i = 0; i < level.size(); ++i) {
      std::optional<QString> name = TextOf(x, requests[i].netName, utf8);
      const std::optional<QString> legacy = TextOf(x, requests[i].name, utf8);
      if (!name) name = legacy;
      if (name && *name == title && level[i] != except) found = level[i];
    }
    if (depth < kLevels) level = ChildrenOf(x, level);
  }
  return found;
}

}  // namespace korrimo::x11
