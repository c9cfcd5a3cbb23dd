#include "dialing/dialer.h"

#include "dialing/dialing_notice.h"
#include "dialing/number_filter.h"
#include "store/data_file.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace korrimo {
namespace {

constexpr char kLineSettings[] = "9600,N,8,1";
constexpr int kLastAutoPort = 16;

}  // namespace

Dialer::Dialer(State& state) : state_(state), platform_(state.platform) {}

void Dialer::OnNoModem(std::function<void()> beforeMessage) {
  beforeNoModemMessage_ = std::move(beforeMessage);
}

void Dialer::DialIt(const QString& number) {
  // Window events run while the modem is probed; a second request must not
  // start another attempt on the same line.
  if (dialing_) return;
  const QScopedValueRollback<bool> busy(dialing_, true);

  const int chosen = state_.settings.ModemPort;
  const int first = chosen == 0 ? 1 : chosen;
  const int last = chosen == 0 ? kLastAutoPort : chosen;
  // Callers clean the number already; cleaning again keeps anything that
  // slipped through (a carriage return, say) from becoming a modem command.
  const QString dialled = CleanNumber(number);
  for (int port = first; port <= last; ++port) {
    if (TryPort(port, dialled)) return;
  }
  NoModem();
}

bool Dialer::TryPort(int port, const QString& number) {
  // The line closes when it goes out of scope, before the next port is tried.
  const std::unique_ptr<SerialLine> line = platform_.OpenSerial(port, kLineSettings);
  if (!line || !line->Write("ATZ\r")) return false;
  line->DiscardInput();
  if (!line->Write("AT\r\n") || !ModemAnswers(*line)) return false;
  // The ";" returns the modem to command state after dialling: a voice call.
  if (!line->Write("ATDT" + number.toLatin1() + ";\r")) return false;

  // Owned by the active window so that the window manager keeps it in front
  // of a topmost main window.
  DialingNotice form(platform_, number, QApplication::activeWindow());
  form.exec();
  // What the modem sent meanwhile is of no use, and a full input buffer
  // would hold the hang-up back. The handset has the line now; a failed
  // hang-up must not dial elsewhere.
  line->DiscardInput();
  line->Write("ATH\r");
  return true;
}

bool Dialer::ModemAnswers(SerialLine& line) {
  // Only the last byte read can begin an "OK" that the next read completes,
  // so that is all that is kept of the reply, however much the modem sends.
  QByteArray tail;
  for (int poll = 0; poll < kPolls; ++poll) {
    platform_.ProcessEvents();
    const QByteArray reply = tail + line.ReadAvailable(kPollWaitMs);
    if (reply.contains("OK")) return true;
    tail = reply.right(1);
  }
  return false;
}

void Dialer::NoModem() {
  BeepIt(platform_);
  if (beforeNoModemMessage_) beforeNoModemMessage_();
  platform_.ShowMessage(kMainTitle, " Can't find a modem! ", MessageIcon::Warning);
}

}  // namespace korrimo
