#pragma once

#include "platform/platform.h"

#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace korrimo {

// The highest COM number the program knows.
inline constexpr int kComPorts = 16;

// Line settings in the "9600,N,8,1" form: speed, parity, data bits, stop bits.
struct LineSettings {
  qint32 baudRate = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Nothing when the text is not a valid setting.
std::optional<LineSettings> ParseLineSettings(const QString& text);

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

// Opens a serial device with settings such as "9600,N,8,1"; null when the
// device or the settings are unusable.
std::unique_ptr<SerialLine> OpenSerialDevice(const QString& device, const QString& settings);

// Opens COM<com>; null when it has no device or cannot be opened.
std::unique_ptr<SerialLine> OpenComPort(int com, const QString& settings);

}  // namespace korrimo
