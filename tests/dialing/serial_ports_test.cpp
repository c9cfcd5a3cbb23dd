/*
 * Tests the serial layer: ParseLineSettings reads "speed,parity,data,stop" strings, and
 * ScanSerialDevices orders device names using the type files under a sys folder. The
 * colon-separated KORRIMO_SERIAL_DEVICES list maps COM numbers to devices, and OpenComPort lines
 * are driven against a modem simulator and a pseudo-terminal.
 */
#include "platform/serial/serial_ports.h"

#include "serial_fixture.h"
#include "support/modem_simulator.h"
#include "support/temp_folder.h"

#include <QDir>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace korrimo {
namespace {

TEST(ParseLineSettings, ReadsSpeedParityDataAndStopBits) {
  const auto s = ParseLineSettings("9600,N,8,1");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->baudRate, 9600);
  EXPECT_EQ(s->parity, QSerialPort::NoParity);
  EXPECT_EQ(s->dataBits, QSerialPort::Data8);
  EXPECT_EQ(s->stopBits, QSerialPort::OneStop);

  const auto other = ParseLineSettings("1200,e,7,2");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->baudRate, 1200);
  EXPECT_EQ(other->parity, QSerialPort::EvenParity);
  EXPECT_EQ(other->dataBits, QSerialPort::Data7);
  EXPECT_EQ(other->stopBits, QSerialPort::TwoStop);
}

TEST(ParseLineSettings, RefusesMalformedSettings) {
  // The refusals cover too few or too many fields, a non-numeric or zero speed, an unknown parity,
  // 9 or 4 data bits and 3 stop bits.
  for (const char* bad : {"", "9600,N,8", "9600,N,8,1,1", "fast,N,8,1", "0,N,8,1", "9600,X,8,1",
                          "9600,N,9,1", "9600,N,4,1", "9600,N,8,3"}) {
    EXPECT_FALSE(ParseLineSettings(bad)) << bad;
  }
}

TEST(ScanSerialDevices, PutsUsbModemsFirstAndSkipsPortsWithoutAUart) {
  test::TempFolder root;
  QDir().mkpath(root.file("dev"));
  for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyUSB10", "ttyUSB2", "ttyACM0",
                           "ttyUSBx", "tty5", "console"}) {
    root.write(QStringLiteral("dev/") + name, "");
  }
  for (const auto& [name, type] : {std::pair{"ttyS0", "4\n"}, {"ttyS1", "0\n"}, {"ttyS10", "4"}}) {
    QDir().mkpath(root.file(QStringLiteral("sys/") + name));
    root.write(QStringLiteral("sys/%1/type").arg(name), type);
  }
  // ttyS2 has no entry under sys at all.

  const QString dev = root.file("dev");
  // ttyACM comes first, then ttyUSB in numeric order (2 before 10), then ttyS. ttyS1 is dropped
  // because its type is 0 and ttyS2 because it has no type file. ttyUSBx, tty5 and console do not
  // match at all.
  EXPECT_EQ(ScanSerialDevices(dev, root.file("sys")),
            (QStringList{dev + "/ttyACM0", dev + "/ttyUSB2", dev + "/ttyUSB10", dev + "/ttyS0",
                         dev + "/ttyS10"}));
}

TEST(ScanSerialDevices, KeepsSixteenDevicesAtMost) {
  test::TempFolder root;
  for (int i = 0; i < 20; ++i) root.write(QStringLiteral("ttyUSB%1").arg(i), "");
  // The device folder is the temp path without its trailing slash; its sys folder has no entries.
  const QStringList devices = ScanSerialDevices(root.path().chopped(1), root.path());
  // Of 20 USB devices only 16 are kept, and the last being ttyUSB15 shows they are sorted by
  // number before the cut.
  ASSERT_EQ(devices.size(), 16);
  EXPECT_TRUE(devices.last().endsWith("/ttyUSB15"));
}

class ComNumbers : public test::SerialFixture {};

TEST_F(ComNumbers, TheDeviceListNamesComPortsInOrderAndEmptyEntriesHaveNoDevice) {
  UseDevices({"/dev/a", "", "/dev/c"});
  // COM numbers start at 1; 0, negatives and numbers past the list give no device, and ComPortList
  // lists only mapped numbers.
  EXPECT_EQ(ComDeviceName(1), "/dev/a");
  EXPECT_EQ(ComDeviceName(2), "");
  EXPECT_EQ(ComDeviceName(3), "/dev/c");
  EXPECT_EQ(ComDeviceName(4), "");
  EXPECT_EQ(ComDeviceName(0), "");
  EXPECT_EQ(ComDeviceName(-1), "");
  EXPECT_EQ(ComPortList(), (QStringList{"COM1 = /dev/a", "COM3 = /dev/c"}));
  // Twenty colons make 21 empty entries, cut to 16.
  EXPECT_EQ(ParseDeviceList(QString(":").repeated(20)).size(), 16);
}

TEST_F(ComNumbers, ANumberWithoutADeviceOrWithBadSettingsDoesNotOpen) {
  test::ModemSimulator modem;
  UseDevices({modem.device(), "", "/dev/korrimo-no-such-port"});
  // COM2 maps to "", COM3 to a missing device and COM17 lies past the 16 numbers; COM1 then fails
  // only for the bad parity Q.
  EXPECT_EQ(OpenComPort(2, "9600,N,8,1"), nullptr);
  EXPECT_EQ(OpenComPort(3, "9600,N,8,1"), nullptr);
  EXPECT_EQ(OpenComPort(17, "9600,N,8,1"), nullptr);
  EXPECT_EQ(OpenComPort(1, "9600,Q,8,1"), nullptr);
  EXPECT_NE(OpenComPort(1, "9600,N,8,1"), nullptr);
}

TEST_F(ComNumbers, AnOpenPortTalksToTheModem) {
  test::ModemSimulator modem;
  UseDevices({modem.device()});
  const auto line = OpenComPort(1, "9600,N,8,1");
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->Write("AT\r"));
  QByteArray reply;
  // Polls up to 500 times for 10 ms each until the full OK line has come; the reply starts with
  // the modem's CR LF.
  for (int i = 0; i < 500 && !reply.contains("OK\r\n"); ++i) reply += line->ReadAvailable(10);
  EXPECT_EQ(reply, "\r\nOK\r\n");
  EXPECT_EQ(modem.commands(), QStringList{"AT"});
}

// Reads from the line until `expected` has come, within a bound.
QByteArray ReadUntil(SerialLine& line, const QByteArray& expected) {
  QByteArray got;
  for (int i = 0; i < 500 && !got.endsWith(expected); ++i) got += line.ReadAvailable(10);
  return got;
}

TEST_F(ComNumbers, DiscardingInputDropsWhatHasArrived) {
  int master = -1;
  int slave = -1;
  char name[256] = {};
  termios raw{};
  cfmakeraw(&raw);
  // A raw pseudo-terminal gives a device whose input can be written directly from the master side.
  ASSERT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
  UseDevices({QString::fromLocal8Bit(name)});
  const auto line = OpenComPort(1, "9600,N,8,1");
  ASSERT_NE(line, nullptr);

  ASSERT_EQ(::write(master, "stale", 5), 5);
  int queued = 0;
  // Waits until the 5 bytes are queued on the slave side, so the discard has input to drop.
  for (int i = 0; i < 1000 && queued < 5; ++i) {
    ::usleep(1000);
    ::ioctl(slave, FIONREAD, &queued);
  }
  ASSERT_EQ(queued, 5);
  line->DiscardInput();
  ASSERT_EQ(::write(master, "fresh", 5), 5);
  // Only "fresh" is read, so the queued "stale" bytes were dropped.
  EXPECT_EQ(ReadUntil(*line, "fresh"), "fresh");

  ::close(master);
  ::close(slave);
}

}  // namespace
}  // namespace korrimo
