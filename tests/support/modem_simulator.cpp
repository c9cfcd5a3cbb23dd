/*
 * Simulates a modem on a pseudo-terminal: the program under test opens device_ as its serial line,
 * while a background thread reads the master side. The thread collects each command that ends in a
 * carriage return and answers it in the chosen ModemAnswer style after delayMs. After a command
 * starting with ATDT it can flood the line with filler up to a set limit, writing without blocking
 * so that reading goes on. Commands and flood counters are shared with the test thread under
 * mutex_, and the destructor stops the thread through a pipe before closing the descriptors.
 */
#include "support/modem_simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace korrimo::test {
namespace {

constexpr auto kPieceGap = std::chrono::milliseconds(30);
// waitForCommands gives up after this long and returns whatever arrived, so a test fails instead
// of hanging.
constexpr auto kWaitBound = std::chrono::seconds(10);
// floodSettled takes this long without a successful write to mean the reader has stopped taking
// bytes.
constexpr auto kFloodStall = std::chrono::milliseconds(500);
constexpr int kFloodPollMs = 50;
constexpr qint64 kFloodChunk = 4096;

}  // namespace

ModemSimulator::ModemSimulator(ModemAnswer answer, int delayMs)
    : answer_(answer), delayMs_(delayMs) {
  char name[256] = {};
  termios raw{};
  // Raw mode keeps the terminal from echoing or translating the carriage returns that commands are
  // split on.
  cfmakeraw(&raw);
  if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0 || ::pipe2(stopPipe_, O_CLOEXEC)) {
    throw std::runtime_error("no pseudo-terminal for the modem simulator");
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  device_ = QString::fromLocal8Bit(name);
  thread_ = std::thread([this] { Serve(); });
}

ModemSimulator::~ModemSimulator() {
  const char stop = 0;
  // The byte wakes the poll in Serve, which then returns. The join must come before the closes so
  // that no thread is still using the descriptors.
  [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], &stop, 1);
  thread_.join();
  for (int fd : {master_, slave_, stopPipe_[0], stopPipe_[1]}) ::close(fd);
}

QStringList ModemSimulator::commands() const {
  const std::lock_guard lock(mutex_);
  return commands_;
}

QStringList ModemSimulator::waitForCommands(int count) const {
  std::unique_lock lock(mutex_);
  arrived_.wait_for(lock, kWaitBound, [&] { return commands_.size() >= count; });
  return commands_;
}

void ModemSimulator::floodAfterDial(qint64 bytes) {
  const std::lock_guard lock(mutex_);
  floodLimit_ = bytes;
}

qint64 ModemSimulator::flooded() const {
  const std::lock_guard lock(mutex_);
  return flooded_;
}

bool ModemSimulator::floodSettled() const {
  const std::lock_guard lock(mutex_);
  // True once the limit is reached or the writes have stalled for kFloodStall. It stays false
  // until a dial starts the flood.
  return flooding_ &&
         (flooded_ >= floodLimit_ || std::chrono::steady_clock::now() - lastFlood_ >= kFloodStall);
}

void ModemSimulator::Serve() {
  pollfd fds[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  for (;;) {
    bool flooding = false;
    {
      const std::lock_guard lock(mutex_);
      flooding = flooding_ && flooded_ < floodLimit_;
    }
    // POLLOUT is asked for only while flood bytes remain, and the poll then times out every
    // kFloodPollMs so the loop rechecks the limit. Otherwise it waits for input or the stop byte
    // without end.
    fds[0].events = short(POLLIN | (flooding ? POLLOUT : 0));
    if (::poll(fds, 2, flooding ? kFloodPollMs : -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLOUT) != 0) Flood();
    if ((fds[0].revents & POLLIN) == 0) continue;
    char buffer[256];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) Received(QByteArray(buffer, int(n)));
  }
}

// Writes without blocking, so a full line never stops the serving.
void ModemSimulator::Flood() {
  const QByteArray chunk(kFloodChunk, 'x');
  const ssize_t n = ::write(master_, chunk.constData(), std::size_t(chunk.size()));
  if (n <= 0) return;
  const std::lock_guard lock(mutex_);
  flooded_ += n;
  lastFlood_ = std::chrono::steady_clock::now();
}

// A command ends with a carriage return; the line feed some callers add
// belongs to no command.
void ModemSimulator::Received(const QByteArray& bytes) {
  for (char c : bytes) {
    if (c == '\n') continue;
    if (c != '\r') {
      pending_ += c;
      continue;
    }
    // An empty command, such as a lone carriage return, is neither recorded nor answered.
    if (pending_.isEmpty()) continue;
    {
      const std::lock_guard lock(mutex_);
      commands_ << QString::fromLatin1(pending_);
    }
    arrived_.notify_all();
    const bool dial = pending_.startsWith("ATDT");
    pending_.clear();
    Answer();
    // The answer is sent before the flood starts, so OK reaches the line first.
    if (dial) StartFlood();
  }
}

void ModemSimulator::StartFlood() {
  const std::lock_guard lock(mutex_);
  if (floodLimit_ == 0 || flooding_) return;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  flooding_ = true;
  lastFlood_ = std::chrono::steady_clock::now();
}

void ModemSimulator::Answer() {
  // The sleep runs on the serving thread, so nothing is read while it lasts.
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
  switch (answer_) {
    case ModemAnswer::Ok:
      Send("\r\nOK\r\n");
      break;
    case ModemAnswer::InPieces:
      Send("\r\nO");
      std::this_thread::sleep_for(kPieceGap);
      Send("K\r\n");
      break;
    case ModemAnswer::LowerCase:
      Send("\r\nok\r\n");
      break;
    case ModemAnswer::Never:
      break;
  }
}

void ModemSimulator::Send(const QByteArray& bytes) {
  [[maybe_unused]] const ssize_t written = ::write(master_, bytes.constData(), bytes.size());
}

}  // namespace korrimo::test
