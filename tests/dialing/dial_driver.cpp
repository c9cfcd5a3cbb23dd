// Dials through a simulated modem with the real status window and serial
// code, then prints what the modem heard. Run it on a display:
//   build/bin/dial_driver ["(12) 3-4, 5"] [--silent]
// The window closes by its close box or after 15 seconds. --silent gives a
// modem that never answers: the alert sound and the "no modem" message.
#include "dialing/dialer.h"
#include "dialing/number_filter.h"
#include "platform/serial/alert_sound.h"
#include "platform/serial/serial_ports.h"
#include "support/fake_platform.h"
#include "support/modem_simulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

namespace korrimo {
namespace {

// The fake system with real time, events, screen, sound and message boxes.
class DriverPlatform : public test::FakePlatform {
 public:
  DriverPlatform() {
    clock_.start();
    screenTwips = QGuiApplication::primaryScreen()->size() * twipsPerPixel;
    openSerial = [](int com, const QString& settings) { return OpenComPort(com, settings); };
  }
  std::uint32_t TickCount() override { return std::uint32_t(clock_.elapsed()); }
  void ProcessEvents() override { QCoreApplication::processEvents(); }
  void PlayAlertSound() override { sound_.Play(); }
  void ShowMessage(const QString& title, const QString& text, MessageIcon) override {
    QMessageBox::warning(nullptr, title, text);
  }

 private:
  QElapsedTimer clock_;
  AlertSound sound_;
};

void Print(const QString& line) { std::printf("%s\n", qPrintable(line)); }

}  // namespace
}  // namespace korrimo

int main(int argc, char** argv) {
  using namespace korrimo;
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const bool silent = args.contains("--silent");
  QString number = "(12) 3-4, 5";
  for (const QString& arg : args) {
    if (!arg.startsWith("--")) number = arg;
  }

  test::ModemSimulator modem(silent ? test::ModemAnswer::Never : test::ModemAnswer::Ok);
  qputenv("KORRIMO_SERIAL_DEVICES", modem.device().toLocal8Bit());
  for (const QString& port : ComPortList()) Print(port);

  DriverPlatform platform;
  State state(platform);
  state.settings.ModemPort = 1;
  Dialer dialer(state);
  dialer.DialIt(CleanNumber(number));

  Print("The modem heard:");
  // The hang-up was written before DialIt returned; let the modem read it.
  for (const QString& command : modem.waitForCommands(silent ? 2 : 4)) Print("  " + command);
  return 0;
}
