#pragma once

#include "platform/platform.h"
#include "platform/serial/serial_devices.h"

#include <QSerialPort>
#include <QString>

#include <memory>
#include <optional>

namespace korrimo {

// Line settings in the "9600,N,8,1" form: speed, parity, data bits, stop bits.
struct LineSettings {
  qint32 baudRate = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits dataBits = QSerialPort::Data8;
  QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Nothing when the text is not a valid setting.
std::optional<LineSettings> ParseLineSettings(const QString& text);

// Opens a serial device with settings such as "9600,N,8,1"; null when the
// device or the settings are unusable.
std::unique_ptr<SerialLine> OpenSerialDevice(const QString& device, const QString& settings);

// Opens COM<com>; null when it has no device or cannot be opened.
std::unique_ptr<SerialLine> OpenComPort(int com, const QString& settings);

}  // namespace korrimo
