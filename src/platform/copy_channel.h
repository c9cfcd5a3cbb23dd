#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;

namespace korrimo {

// What a later copy of the program asks of the running one.
struct CopyRequest {
  enum class Kind { Dial, Reload };
  Kind kind = Kind::Reload;
  QString number;  // for Dial: digits and commas only
  bool operator==(const CopyRequest&) const = default;
};

// A request is one line: "dial <digits and commas>\n" or "reload\n".
inline constexpr int kLongestRequest = 128;
QByteArray EncodeRequest(const CopyRequest& request);
// Exactly one well-formed line, or nothing.
std::optional<CopyRequest> DecodeRequest(QByteArrayView bytes);

// The socket through which the copy on `display` is reached: in a folder
// "korrimo" of `runtimeFolder` that only this user may enter (made so when
// absent). Empty when there is no such folder: it is another user's, a
// link, or open to others; or the path is too long for a socket.
QString ChannelPathIn(const QString& runtimeFolder, const QString& display);
// The same for this session: XDG_RUNTIME_DIR (else the temporary folder) and
// DISPLAY.
QString ChannelPath();

// The running copy's end: takes requests from processes of the same user
// only, each a single short line, and hands them on as they arrive.
class CopyChannel : public QObject {
 public:
  explicit CopyChannel(std::function<void(const CopyRequest&)> handler);
  ~CopyChannel() override;
  // Listens at `path`, taking the place of a socket left by a copy that is
  // gone. False when it cannot.
  bool Listen(const QString& path);

 private:
  void Accept();

  std::function<void(const CopyRequest&)> handler_;
  std::unique_ptr<QLocalServer> server_;
};

// Hands `request` to the copy listening at `path` and waits up to `waitMs`
// for it to confirm. False when no copy listens there or none confirmed.
bool SendToRunningCopy(const QString& path, const CopyRequest& request, int waitMs);

}  // namespace korrimo
