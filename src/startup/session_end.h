#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace korrimo {

// Ends the program when its session ends, through `end` (which saves what is
// open and does not return): on SIGTERM and SIGHUP (logout, shutdown), when
// the session manager asks for the program's data, when Qt is about to leave
// its event loop, and when the connection to the X server breaks, which Qt
// answers by exiting: `end` then runs on the way out. Signals arrive through
// a pipe, so `end` always runs on the user-interface thread. One at a time.
class SessionEnd : public QObject {
  Q_OBJECT
 public:
  explicit SessionEnd(std::function<void()> end);
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  void OnSignal();
  void End();

  std::function<void()> end_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace korrimo
