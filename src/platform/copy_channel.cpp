#include "platform/copy_channel.h"

#include "platform/file_names.h"
#include "platform/local_listener.h"
#include "platform/make_folder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korrimo {
namespace {

constexpr char kConfirmation[] = "ok\n";
// A peer that does not finish its line in this time is dropped.
constexpr int kRequestWaitMs = 2000;
// A later copy that finds the queue of waiting connections full tries again
// this often.
constexpr int kConnectRetryMs = 5;

// Why `path` is not a folder of this user's alone; empty when it is one.
QString FolderProblem(const QString& path) {
  struct stat status {};
  if (::lstat(EncodeName(path).constData(), &status) != 0)
    return QString("the folder %1 cannot be made: %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
  if (S_ISLNK(status.st_mode)) return QString("%1 is a link, not a folder").arg(path);
  if (!S_ISDIR(status.st_mode)) return QString("%1 is not a folder").arg(path);
  if (status.st_uid != ::getuid())
    return QString("the folder %1 belongs to another user").arg(path);
  if ((status.st_mode & 077) != 0) return QString("other users may use the folder %1").arg(path);
  return {};
}

bool SameUser(int fd) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// The first line of `bytes`, newline included, when it is short enough to
// be a request; what follows it is never looked at.
QByteArrayView FirstLine(QByteArrayView bytes) {
  const qsizetype end = bytes.indexOf('\n');
  return end < 0 || end >= kLongestRequest ? QByteArrayView() : bytes.first(end + 1);
}

// True when `fd` became ready for `events` before `deadline`.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
  pollfd watched{fd, events, 0};
  for (;;) {
    const int ready = ::poll(&watched, 1, int(deadline.remainingTime()));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// A connection to `path`; -1 when none could be made by `deadline`. A full
// queue of waiting connections is waited out: the running copy may be busy.
int Connect(const QString& path, const QDeadlineTimer& deadline) {
  const QByteArray name = EncodeName(path);
  sockaddr_un address{};
  if (name.size() >= qsizetype(sizeof address.sun_path)) return -1;
  address.sun_family = AF_UNIX;
  std::copy(name.begin(), name.end(), address.sun_path);
  for (;;) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    const int error = errno;
    ::close(fd);
    if (error != EAGAIN || deadline.hasExpired()) return -1;
    ::poll(nullptr, 0, kConnectRetryMs);
  }
}

bool SendAll(int fd, QByteArrayView bytes, const QDeadlineTimer& deadline) {
  while (!bytes.isEmpty()) {
    const ssize_t sent = ::send(fd, bytes.data(), std::size_t(bytes.size()), MSG_NOSIGNAL);
    if (sent > 0)
      bytes = bytes.sliced(sent);
    else if (sent < 0 && errno != EAGAIN && errno != EINTR)
      return false;
    else if (!WaitFor(fd, POLLOUT, deadline))
      return false;
  }
  return true;
}

// What the other end says before it closes, up to `most` bytes.
QByteArray Answer(int fd, qsizetype most, const QDeadlineTimer& deadline) {
  QByteArray answer;
  char buffer[16];
  while (answer.size() < most && WaitFor(fd, POLLIN, deadline)) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;
    if (got > 0) answer.append(buffer, got);
  }
  return answer;
}

}  // namespace

// One connection being served: it collects the one line of its request
// without waiting for it, and is dropped when none comes in time.
class CopyChannel::Connection {
 public:
  Connection(CopyChannel& channel, int fd)
      : channel_(channel), fd_(fd), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { Read(); });
    timeout_.setSingleShot(true);
    QObject::connect(&timeout_, &QTimer::timeout, [this] { Finish({}); });
    timeout_.start(kRequestWaitMs);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { ::close(fd_); }

 private:
  void Read() {
    char buffer[kLongestRequest + 1];
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer - std::size_t(line_.size()), 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got > 0) line_.append(buffer, got);
    // A whole line, too much for one, or a peer that stopped sending.
    if (got <= 0 || line_.contains('\n') || line_.size() > kLongestRequest)
      Finish(DecodeRequest(FirstLine(line_)));
  }

  void Finish(const std::optional<CopyRequest>& request) {
    notifier_.setEnabled(false);
    timeout_.stop();
    // A fresh connection always has room for the few bytes of the answer.
    if (request) ::send(fd_, kConfirmation, sizeof kConfirmation - 1, MSG_NOSIGNAL);
    channel_.Drop(this);  // ends this object once the event loop is back
    if (request) channel_.handler_(*request);
  }

  CopyChannel& channel_;
  int fd_;
  QSocketNotifier notifier_;
  QTimer timeout_;
  QByteArray line_;
};

namespace {

// The requests that are one word.
struct Word {
  CopyRequest::Kind kind;
  QByteArrayView line;
};
constexpr Word kWords[] = {{CopyRequest::Kind::Reload, "reload"},
                           {CopyRequest::Kind::Show, "show"},
                           {CopyRequest::Kind::Toggle, "toggle"}};

}  // namespace

QByteArray EncodeRequest(const CopyRequest& request) {
  for (const Word& word : kWords)
    if (word.kind == request.kind) return word.line.toByteArray() + '\n';
  return "dial " + request.number.toLatin1() + '\n';
}

std::optional<CopyRequest> DecodeRequest(QByteArrayView bytes) {
  if (bytes.size() > kLongestRequest || !bytes.endsWith('\n')) return std::nullopt;
  const QByteArrayView line = bytes.chopped(1);
  for (const Word& word : kWords)
    if (line == word.line) return CopyRequest{word.kind, {}};
  if (!line.startsWith("dial ")) return std::nullopt;
  const QByteArrayView number = line.sliced(5);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!std::all_of(number.begin(), number.end(), [&](char c) { return digit(c) || c == ','; }) ||
      std::none_of(number.begin(), number.end(), digit))
    return std::nullopt;
  return CopyRequest{CopyRequest::Kind::Dial, QString::fromLatin1(number)};
}

ChannelPlace ChannelPlaceIn(const QString& runtimeFolder, const QString& display) {
  if (runtimeFolder.isEmpty()) return {{}, "there is no runtime folder"};
  const QString folder = runtimeFolder + "/korrimo";
  MakeFolderWithMode(folder, 0700);
  const QString problem = FolderProblem(folder);
  if (!problem.isEmpty()) return {{}, problem};
  QString key = display.isEmpty() ? QString("no-display") : display;
  for (QChar& c : key) {
    const char16_t u = c.unicode();
    if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'))
      c = '_';
  }
  const QString path = folder + '/' + key;
  if (EncodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
    return {{}, QString("the path %1 is too long for a socket").arg(path)};
  return {path, {}};
}

ChannelPlace SessionChannelPlace() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const bool usable = !runtime.isEmpty() && QDir::isAbsolutePath(runtime);
  const QString folder =
      usable ? runtime : QDir::tempPath() + QString("/korrimo-%1").arg(::getuid());
  if (!usable) {
    // In the shared temporary folder the user's own folder must be theirs
    // alone, or another user could swap what lies inside it.
    MakeFolderWithMode(folder, 0700);
    const QString problem = FolderProblem(folder);
    if (!problem.isEmpty()) return {{}, problem};
  }
  return ChannelPlaceIn(folder, qEnvironmentVariable("DISPLAY"));
}

CopyChannel::CopyChannel(std::function<void(const CopyRequest&)> handler)
    : handler_(std::move(handler)),
      listener_(std::make_unique<LocalListener>([this](int fd) { Take(fd); })) {}

CopyChannel::~CopyChannel() = default;

bool CopyChannel::Listen(const QString& path) {
  // Only the one running copy listens, so a socket already there is stale.
  return listener_->Listen(path);
}

void CopyChannel::Take(int fd) {
  if (serving_.size() >= std::size_t(kServedAtOnce) || !SameUser(fd)) {
    ::close(fd);
    return;
  }
  serving_.push_back(std::make_unique<Connection>(*this, fd));
}

// Called from the connection's own handlers, so it goes once they are done.
void CopyChannel::Drop(Connection* connection) {
  const auto found = std::find_if(serving_.begin(), serving_.end(),
                                  [connection](const auto& c) { return c.get() == connection; });
  if (found == serving_.end()) return;
  std::shared_ptr<Connection> ending = std::move(*found);
  serving_.erase(found);
  QTimer::singleShot(0, this, [ending] {});
}

bool SendToRunningCopy(const QString& path, const CopyRequest& request, int waitMs) {
  if (path.isEmpty()) return false;
  const QDeadlineTimer deadline(waitMs);
  const int fd = Connect(path, deadline);
  if (fd < 0) return false;
  const qsizetype expected = qsizetype(sizeof kConfirmation) - 1;
  const bool confirmed = SendAll(fd, EncodeRequest(request), deadline) &&
                         Answer(fd, expected, deadline) == kConfirmation;
  ::close(fd);
  return confirmed;
}

}  // namespace korrimo
