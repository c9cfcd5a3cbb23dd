#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace korrimo::test {

// How the simulated modem answers a command line.
enum class ModemAnswer {
  Ok,         // "OK"
  InPieces,   // "O", a pause, then "K"
  LowerCase,  // "ok", which no caller may take for "OK"
  Never,      // silence
};

// A Hayes modem on a pseudo-terminal. Open device() as a serial port; the
// simulator records every command line it receives (without the carriage
// return) and answers each after `delayMs` as `answer` says. Its own thread
// serves the line until the simulator is destroyed.
class ModemSimulator {
 public:
  explicit ModemSimulator(ModemAnswer answer = ModemAnswer::Ok, int delayMs = 0);
  ~ModemSimulator();
  ModemSimulator(const ModemSimulator&) = delete;
  ModemSimulator& operator=(const ModemSimulator&) = delete;

  // The pseudo-terminal's device path, e.g. /dev/pts/4.
  QString device() const { return device_; }
  QStringList commands() const;
  // The commands once at least `count` have arrived, or what came within a
  // few seconds.
  QStringList waitForCommands(int count) const;

  // From the dial command on, sends bytes as fast as the line takes them,
  // up to `bytes` in all, while it keeps serving commands.
  void floodAfterDial(qint64 bytes);
  // How many bytes of the flood the line has taken.
  qint64 flooded() const;
  // True once the flood has sent everything or the line has taken nothing
  // for half a second (its reader's buffers are full).
  bool floodSettled() const;

 private:
  void Serve();
  void Received(const QByteArray& bytes);
  void Answer();
  void Send(const QByteArray& bytes);
  void StartFlood();
  void Flood();

  ModemAnswer answer_;
  int delayMs_;
  int master_ = -1;
  int slave_ = -1;  // held open so the line survives the port's closing
  int stopPipe_[2] = {-1, -1};
  QString device_;
  QByteArray pending_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  QStringList commands_;
  qint64 floodLimit_ = 0;  // 0: no flood
  bool flooding_ = false;
  qint64 flooded_ = 0;
  std::chrono::steady_clock::time_point lastFlood_;
  std::thread thread_;
};

}  // namespace korrimo::test
