#pragma once

#include <QString>
#include <QStringList>

namespace korrimo {

// The highest COM number the program knows.
inline constexpr int kComPorts = 16;

// The serial devices behind COM1, COM2, ...: USB modems (/dev/ttyACM*,
// /dev/ttyUSB*) first, then /dev/ttyS* ports that have hardware behind them,
// each kind in natural order (ttyUSB2 before ttyUSB10). `devFolder` is /dev
// and `ttyClassFolder` /sys/class/tty on a real system.
QStringList ScanSerialDevices(const QString& devFolder, const QString& ttyClassFolder);

// The device list of KORRIMO_SERIAL_DEVICES: paths for COM1, COM2, ...
// separated by ":"; an empty entry leaves that COM number without a device.
QStringList ParseDeviceList(const QString& text);

// The devices of COM1 to COM16 on this system: KORRIMO_SERIAL_DEVICES when
// it is set, otherwise the scan of /dev.
QStringList SerialDevices();

// COM<com>'s device path, or "" when that number has no device.
QString ComDeviceName(int com);

// "COM1 = /dev/ttyUSB0" for every COM number that has a device.
QStringList ComPortList();

}  // namespace korrimo
