#include "platform/copy_channel.h"

#include "platform/file_names.h"
#include "platform/make_folder.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace korrimo {
namespace {

constexpr char kConfirmation[] = "ok\n";
// A peer that does not finish its line in this time is dropped.
constexpr int kRequestWaitMs = 2000;

bool OwnPrivateFolder(const QString& path) {
  struct stat status {};
  return ::lstat(EncodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

bool SameUser(const QLocalSocket& socket) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == ::getuid();
}

// Reads one request from a new connection, then answers and closes it.
void Serve(QLocalSocket* socket, const std::function<void(const CopyRequest&)>& handler) {
  auto* timeout = new QTimer(socket);
  timeout->setSingleShot(true);
  QObject::connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
  timeout->start(kRequestWaitMs);
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, handler] {
    if (!socket->canReadLine() && socket->bytesAvailable() < kLongestRequest) return;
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
  for (const char c : number)
    if ((c < '0' || c > '9') && c != ',') return std::nullopt;
  return CopyRequest{CopyRequest::Kind::Dial, QString::fromLatin1(number)};
}

QString ChannelPathIn(const QString& runtimeFolder, const QString& display) {
  if (runtimeFolder.isEmpty()) return {};
  const QString folder = runtimeFolder + "/korrimo";
  MakeFolderWithMode(folder, 0700);
  if (!OwnPrivateFolder(folder)) return {};
  QString key = display.isEmpty() ? QString("no-display") : display;
  key.replace(QRegularExpression("[^A-Za-z0-9.]"), "_");
  const QString path = folder + '/' + key;
  if (EncodeName(path).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) return {};
  return path;
}

QString ChannelPath() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const bool usable = !runtime.isEmpty() && QDir::isAbsolutePath(runtime);
  const QString folder =
      usable ? runtime : QDir::tempPath() + QString("/korrimo-%1").arg(::getuid());
  if (!usable) {
    // In the shared temporary folder the user's own folder must be theirs
    // alone, or another user could swap what lies inside it.
    MakeFolderWithMode(folder, 0700);
    if (!OwnPrivateFolder(folder)) return {};
  }
  return ChannelPathIn(folder, qEnvironmentVariable("DISPLAY"));
}

CopyChannel::CopyChannel(std::function<void(const CopyRequest&)> handler)
    : handler_(std::move(handler)), server_(std::make_unique<QLocalServer>()) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(server_.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
}

CopyChannel::~CopyChannel() = default;

bool CopyChannel::Listen(const QString& path) {
  if (path.isEmpty()) return false;
  // Only the one running copy listens, so a socket already there is stale.
  QLocalServer::removeServer(path);
  return server_->listen(path);
}

void CopyChannel::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!SameUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    Serve(socket, handler_);
  }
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
