#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korrimo {

class LocalListener;

// What a later copy of the program asks of the running one.
struct CopyRequest {
  enum class Kind { Dial, Reload, Show, Toggle };
  Kind kind = Kind::Reload;
  QString number;  // for Dial: digits and commas only
  bool operator==(const CopyRequest&) const = default;
};

// A request is one line: "dial <digits and commas>\n", with at least one
// digit, "reload\n", "show\n" or "toggle\n".
inline constexpr int kLongestRequest = 128;
QByteArray EncodeRequest(const CopyRequest& request);
// Exactly one well-formed line, or nothing.
std::optional<CopyRequest> DecodeRequest(QByteArrayView bytes);

// Where the copy on `display` is reached, or why it cannot be.
struct ChannelPlace {
  QString path;     // the socket; empty when there can be none
  QString problem;  // then: why, in words for the user
};

// The socket in a folder "korrimo" of `runtimeFolder` that only this user may
// enter (made so when absent). None when that folder is another user's, a
// link, or open to others, or the path is too long for a socket.
ChannelPlace ChannelPlaceIn(const QString& runtimeFolder, const QString& display);
// The same for this session: XDG_RUNTIME_DIR (else the temporary folder) and
// DISPLAY.
ChannelPlace SessionChannelPlace();

// Connections served at once; a real request needs one, a flood gets no more.
inline constexpr int kServedAtOnce = 8;

// The running copy's end: takes requests from processes of the same user
// only, each a single short line, and hands them on as they arrive. It
// serves a few connections at once and drops the others at once, so that no
// flood of connections uses up the program's descriptors or stops it
// listening.
class CopyChannel : public QObject {
 public:
  explicit CopyChannel(std::function<void(const CopyRequest&)> handler);
  ~CopyChannel() override;
  // Listens at `path`, taking the place of a socket left by a copy that is
  // gone. False when it cannot.
  bool Listen(const QString& path);

 private:
  class Connection;
  void Take(int fd);
  void Drop(Connection* connection);

  std::function<void(const CopyRequest&)> handler_;
  std::vector<std::unique_ptr<Connection>> serving_;
  std::unique_ptr<LocalListener> listener_;
};

// Hands `request` to the copy listening at `path` and waits up to `waitMs`
// for it to confirm. False when no copy listens there or none confirmed.
bool SendToRunningCopy(const QString& path, const CopyRequest& request, int waitMs);

}  // namespace korrimo
