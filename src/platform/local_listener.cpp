#include "platform/local_listener.h"

#include "platform/file_names.h"

#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace korrimo {
namespace {

// Connections taken per wake-up: a flood must not keep the event loop from
// everything else.
constexpr int kTakenAtOnce = 64;
// After a failure that dropping cannot cure (no memory, no reserve), the
// listener rests this long instead of waking again at once.
constexpr int kRestMs = 100;

int Reserve() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

int TakeConnection(int socket) {
  return ::accept4(socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

}  // namespace

LocalListener::LocalListener(std::function<void(int fd)> accepted)
    : accepted_(std::move(accepted)) {}

LocalListener::~LocalListener() {
  notifier_.reset();
  if (socket_ < 0) return;
  ::close(socket_);
  if (reserve_ >= 0) ::close(reserve_);
  // A later copy may have put its own socket there meanwhile: leave that one.
  struct stat status {};
  const QByteArray name = EncodeName(path_);
  if (::lstat(name.constData(), &status) == 0 && status.st_dev == device_ &&
      status.st_ino == inode_)
    ::unlink(name.constData());
}

bool LocalListener::Listen(const QString& path) {
  const QByteArray name = EncodeName(path);
  sockaddr_un address{};
  if (socket_ >= 0 || name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
    return false;
  address.sun_family = AF_UNIX;
  std::copy(name.begin(), name.end(), address.sun_path);
  ::unlink(name.constData());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  struct stat status {};
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(name.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
      ::lstat(name.constData(), &status) != 0) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  socket_ = fd;
  path_ = path;
  device_ = status.st_dev;
  inode_ = status.st_ino;
  reserve_ = Reserve();
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { AcceptWaiting(); });
  return true;
}

void LocalListener::AcceptWaiting() {
  for (int taken = 0; taken < kTakenAtOnce; ++taken) {
    const int fd = TakeConnection(socket_);
    if (fd >= 0) {
      accepted_(fd);
      continue;
    }
    // The system reports a full descriptor table before it looks for a
    // waiting connection.
    const int error = errno == EMFILE || errno == ENFILE ? DropOne() : errno;
    // Dropped, or the peer gave up before it was taken: nothing is lost.
    if (error == 0 || error == ECONNABORTED || error == EINTR || error == EPROTO) continue;
    if (error != EAGAIN && error != EWOULDBLOCK) PauseAfterFailure();
    return;
  }
}

// Out of descriptors: the reserve makes room to take a waiting connection
// and close it at once, so that it does not stay in the queue and wake the
// listener again and again. 0 when one was dropped, else the error of taking
// it (EAGAIN: none was waiting).
int LocalListener::DropOne() {
  if (reserve_ < 0) return EMFILE;
  ::close(reserve_);
  const int fd = TakeConnection(socket_);
  const int error = fd >= 0 ? 0 : errno;
  if (fd >= 0) ::close(fd);
  reserve_ = Reserve();
  return error;
}

void LocalListener::PauseAfterFailure() {
  notifier_->setEnabled(false);
  QTimer::singleShot(kRestMs, notifier_.get(), [this] {
    if (reserve_ < 0) reserve_ = Reserve();
    notifier_->setEnabled(true);
  });
}

}  // namespace korrimo
