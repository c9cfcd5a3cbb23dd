/*
 * Builds the list behind COM numbers, index i being COM i+1, from KORRIMO_SERIAL_DEVICES or by
 * scanning the device folder, keeping at most kComPorts entries. The scan takes ttyACM, ttyUSB,
 * then ttyS, each sorted by number, and drops ttyS ports whose uart type reads 0, is not a number
 * or cannot be read. Each lookup reads the list again, so a device plugged in later can shift the
 * numbering.
 */
#include "platform/serial/serial_devices.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace korrimo {
namespace {

// Placeholder 8250 ports exist for every possible legacy address; a uart type
// of 0 means no chip answered there.
bool HasUart(const QString& ttyClassFolder, const QString& name) {
  QFile type(ttyClassFolder + '/' + name + "/type");
  if (!type.open(QIODevice::ReadOnly)) return false;
  const int uart = type.readAll().trimmed().toInt();
  return uart != 0;
}

// Device names of one kind ("ttyUSB"), by their number (ttyUSB2 before ttyUSB10).
QStringList DevicesOfKind(const QString& devFolder, const QString& kind) {
  const QRegularExpression pattern('^' + kind + "[0-9]+$");
  // The glob also admits names such as ttyUSBx; the pattern then keeps only the kind followed by
  // digits.
  QStringList names =
      QDir(devFolder).entryList({kind + '*'}, QDir::System | QDir::Files).filter(pattern);
  const auto number = [&](const QString& name) { return name.mid(kind.size()).toLongLong(); };
  // Numbers are compared rather than text, since as text ttyUSB10 would sort before ttyUSB2.
  std::sort(names.begin(), names.end(),
            [&](const QString& a, const QString& b) { return number(a) < number(b); });
  return names;
}

}  // namespace

QStringList ScanSerialDevices(const QString& devFolder, const QString& ttyClassFolder) {
  QStringList devices;
  for (const QString kind : {"ttyACM", "ttyUSB", "ttyS"}) {
    for (const QString& name : DevicesOfKind(devFolder, kind)) {
      if (kind == "ttyS" && !HasUart(ttyClassFolder, name)) continue;
      devices << devFolder + '/' + name;
    }
  }
  return devices.mid(0, kComPorts);
}

QStringList ParseDeviceList(const QString& text) { return text.split(':').mid(0, kComPorts); }

QStringList SerialDevices() {
  if (qEnvironmentVariableIsSet("KORRIMO_SERIAL_DEVICES")) {
    return ParseDeviceList(qEnvironmentVariable("KORRIMO_SERIAL_DEVICES"));
  }
  return ScanSerialDevices("/dev", "/sys/class/tty");
}

QString ComDeviceName(int com) {
  const QStringList devices = SerialDevices();
  // COM numbers start at 1; a number out of range, or an empty entry in the list, gives an empty
  // string.
  return com >= 1 && com <= devices.size() ? devices[com - 1] : QString();
}

QStringList ComPortList() {
  QStringList lines;
  const QStringList devices = SerialDevices();
  for (int i = 0; i < devices.size(); ++i) {
    if (!devices[i].isEmpty()) lines << QStringLiteral("COM%1 = %2").arg(i + 1).arg(devices[i]);
  }
  return lines;
}

}  // namespace korrimo
