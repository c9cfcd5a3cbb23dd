#include "platform/serial/serial_ports.h"

namespace korrimo {
namespace {

// How long a write may take before the port counts as failed.
constexpr int kWriteTimeoutMs = 1000;

// What the port keeps of unread input. A modem that keeps sending while
// nobody reads (the call is up, the status window waits) then fills only
// this and the system's own small line buffer.
constexpr qint64 kReadBufferBytes = 4096;

std::optional<QSerialPort::Parity> ParityOf(const QString& letter) {
  if (letter == "N") return QSerialPort::NoParity;
  if (letter == "E") return QSerialPort::EvenParity;
  if (letter == "O") return QSerialPort::OddParity;
  if (letter == "M") return QSerialPort::MarkParity;
  if (letter == "S") return QSerialPort::SpaceParity;
  return std::nullopt;
}

std::optional<QSerialPort::StopBits> StopBitsOf(const QString& text) {
  if (text == "1") return QSerialPort::OneStop;
  if (text == "1.5") return QSerialPort::OneAndHalfStop;
  if (text == "2") return QSerialPort::TwoStop;
  return std::nullopt;
}

// Owns the open port; closing it is the destructor's job.
class QtSerialLine : public SerialLine {
 public:
  explicit QtSerialLine(std::unique_ptr<QSerialPort> port) : port_(std::move(port)) {}

  bool Write(const QByteArray& bytes) override {
    if (port_->write(bytes) != bytes.size()) return false;
    while (port_->bytesToWrite() > 0) {
      if (!port_->waitForBytesWritten(kWriteTimeoutMs)) return false;
    }
    return true;
  }

  void DiscardInput() override { port_->clear(QSerialPort::Input); }

  QByteArray ReadAvailable(int waitMs) override {
    if (port_->bytesAvailable() == 0) port_->waitForReadyRead(waitMs);
    return port_->readAll();
  }

 private:
  std::unique_ptr<QSerialPort> port_;
};

}  // namespace

std::optional<LineSettings> ParseLineSettings(const QString& text) {
  const QStringList parts = text.split(',');
  if (parts.size() != 4) return std::nullopt;
  bool ok = false;
  LineSettings s;
  s.baudRate = parts[0].trimmed().toInt(&ok);
  if (!ok || s.baudRate <= 0) return std::nullopt;
  const auto parity = ParityOf(parts[1].trimmed().toUpper());
  const int dataBits = parts[2].trimmed().toInt(&ok);
  const auto stopBits = StopBitsOf(parts[3].trimmed());
  if (!parity || !ok || dataBits < 5 || dataBits > 8 || !stopBits) return std::nullopt;
  s.parity = *parity;
  s.dataBits = QSerialPort::DataBits(dataBits);
  s.stopBits = *stopBits;
  return s;
}

std::unique_ptr<SerialLine> OpenSerialDevice(const QString& device, const QString& settings) {
  const auto line = ParseLineSettings(settings);
  if (device.isEmpty() || !line) return nullptr;
  auto port = std::make_unique<QSerialPort>(device);
  port->setReadBufferSize(kReadBufferBytes);
  if (!port->setBaudRate(line->baudRate) || !port->setParity(line->parity) ||
      !port->setDataBits(line->dataBits) || !port->setStopBits(line->stopBits) ||
      !port->setFlowControl(QSerialPort::NoFlowControl) || !port->open(QIODevice::ReadWrite)) {
    return nullptr;
  }
  return std::make_unique<QtSerialLine>(std::move(port));
}

std::unique_ptr<SerialLine> OpenComPort(int com, const QString& settings) {
  return OpenSerialDevice(ComDeviceName(com), settings);
}

}  // namespace korrimo
