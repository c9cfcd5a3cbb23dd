#pragma once

#include <QString>

#include <sys/types.h>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace korrimo {

// A listening Unix socket that keeps listening whatever happens to the
// connections: each one is handed on as a descriptor, and one that cannot
// be taken because the program is out of descriptors is dropped, with a
// descriptor kept in reserve for just that. (Qt's QLocalServer stops
// listening for good at the first connection it fails to take.)
class LocalListener {
 public:
  // `accepted` receives each new connection, non-blocking and closed on
  // exec, and owns it from then on.
  explicit LocalListener(std::function<void(int fd)> accepted);
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;
  // Stops listening and removes the socket when it is still this one's.
  ~LocalListener();

  // Listens at `path` (owner-only, whatever the umask), removing whatever
  // was left there first. False when it cannot.
  bool Listen(const QString& path);

 private:
  void AcceptWaiting();
  int DropOne();
  void PauseAfterFailure();

  std::function<void(int fd)> accepted_;
  int socket_ = -1;
  int reserve_ = -1;
  QString path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace korrimo
