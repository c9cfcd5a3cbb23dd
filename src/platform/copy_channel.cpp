#include "platform/copy_channel.h"

#include "platform/file_names.h"
#include "platform/local_listener.h"
#include "platform/make_folder.h"

#include <QDir>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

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
// Connections served at once; a real request needs one, a flood gets no more.
constexpr int kServedAtOnce = 8;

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

// Reads one request from a new connection, then answers and closes it.
void Serve(QLocalSocket* socket, const std::function<void(const CopyRequest&)>& handler) {
  auto* timeout = new QTimer(socket);
  timeout->setSingleShot(true);
  QObject::connect(timeout, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  timeout->start(kRequestWaitMs);
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, handler] {
    if (!socket->canReadLine() && socket->bytesAvailable() < kLongestRequest) return;
    // One line per connection: whatever follows it is not read.
    QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
    const std::optional<CopyRequest> request = DecodeRequest(socket->readLine(kLongestRequest + 1));
    if (request) socket->write(kConfirmation);
    socket->disconnectFromServer();
    if (request) handler(*request);
  });
}

}  // namespace

QByteArray EncodeRequest(const CopyRequest& request) {
  if (request.kind == CopyRequest::Kind::Reload) return "reload\n";
  return "dial " + request.number.toLatin1() + '\n';
}

std::optional<CopyRequest> DecodeRequest(QByteArrayView bytes) {
  if (bytes.size() > kLongestRequest || !bytes.endsWith('\n')) return std::nullopt;
  const QByteArrayView line = bytes.chopped(1);
  if (line == "reload") return CopyRequest{};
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
  key.replace(QRegularExpression("[^A-Za-z0-9.]"), "_");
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
  if (serving_ >= kServedAtOnce || !SameUser(fd)) {
    ::close(fd);
    return;
  }
  auto* socket = new QLocalSocket(this);
  if (!socket->setSocketDescriptor(fd)) {
    ::close(fd);
    delete socket;
    return;
  }
  ++serving_;
  QObject::connect(socket, &QObject::destroyed, this, [this] { --serving_; });
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  Serve(socket, handler_);
}

bool SendToRunningCopy(const QString& path, const CopyRequest& request, int waitMs) {
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(waitMs)) return false;
  socket.write(EncodeRequest(request));
  if (!socket.waitForBytesWritten(waitMs)) return false;
  QByteArray answer;
  while (answer.size() < qsizetype(sizeof kConfirmation) - 1 && socket.waitForReadyRead(waitMs))
    answer += socket.readAll();
  return answer == kConfirmation;
}

}  // namespace korrimo
