#pragma once

#include "platform/platform.h"
#include "store/state.h"

#include <QString>

#include <functional>

namespace korrimo {

// Dials through a Hayes voice modem on a COM port. The main window owns the
// one Dialer; everything that dials is handed it, so that only one dial at a
// time uses the serial line.
class Dialer {
 public:
  // Polls for the modem's "OK", each waiting this long for data: a silent
  // port is given up after about two seconds.
  static constexpr int kPolls = 501;
  static constexpr int kPollWaitMs = 4;

  explicit Dialer(State& state);

  // Dials `number` (already cleaned to digits and commas) on the first port
  // whose modem answers, shows the status window while the user lifts the
  // handset, then hangs the modem up. With no modem: the alert and a message.
  // A call made while a dial is under way is ignored.
  void DialIt(const QString& number);

  // Run just before the "no modem" message, for the caller to take back its
  // busy pointer.
  void OnNoModem(std::function<void()> beforeMessage);

 private:
  // True when this port's modem answered and the number was dialled.
  bool TryPort(int port, const QString& number);
  bool ModemAnswers(SerialLine& line);
  void NoModem();

  State& state_;
  Platform& platform_;
  std::function<void()> beforeNoModemMessage_;
  bool dialing_ = false;
};

}  // namespace korrimo
