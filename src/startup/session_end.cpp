/*
 * Turns SIGTERM and SIGHUP into a byte on a pipe, which a QSocketNotifier reads from the event
 * loop before calling `end`. The session manager's data request, aboutToQuit and an exit handler
 * call `end` too, reaching the live instance through file-scope pointers that the constructor sets
 * and the destructor clears.
 */
#include "startup/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace korrimo {
namespace {

// A signal handler and an exit handler take no arguments, so what they reach
// must be at file scope: the pipe's writing end and the live instance's end.
int signalWriteEnd = -1;
std::function<void()>* liveEnd = nullptr;

constexpr int kSignals[] = {SIGTERM, SIGHUP};

void OnSignalArrived(int signal) {
  // Restored because write may change errno under the interrupted code.
  const int saved = errno;
  const char byte = char(signal);
  (void)!::write(signalWriteEnd, &byte, 1);
  errno = saved;
}

void OnExit() {
  if (liveEnd != nullptr) (*liveEnd)();
}

void Catch(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

SessionEnd::SessionEnd(std::function<void()> end) : end_(std::move(end)) {
  // Non-blocking, so a full pipe loses a byte instead of hanging the handler, and the drain loop
  // stops on an empty pipe.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) {
    signalWriteEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::OnSignal);
    Catch(OnSignalArrived);
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, &SessionEnd::End);
  }
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &SessionEnd::End);
  // The static registers OnExit once however many instances are made.
  static const bool registered = std::atexit(OnExit) == 0;
  (void)registered;
  liveEnd = &end_;
}

SessionEnd::~SessionEnd() {
  // Cleared only while it still points here, so a newer instance's end is kept.
  if (liveEnd == &end_) liveEnd = nullptr;
  if (notifier_) {
    Catch(SIG_DFL);
    signalWriteEnd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
}

void SessionEnd::OnSignal() {
  char byte = 0;
  while (::read(pipe_[0], &byte, 1) == 1) {
  }
  End();
}

void SessionEnd::End() { end_(); }

}  // namespace korrimo
