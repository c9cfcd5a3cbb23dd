// The serial ports' module: Qt's serial port library with udev.
#include "platform/module_entries.h"
#include "platform/serial/serial_ports.h"

#include <type_traits>

extern "C" void KorrimoOpenSerialDevice(const QString& device, const QString& settings,
                                        std::unique_ptr<korrimo::SerialLine>& out) {
  out = korrimo::OpenSerialDevice(device, settings);
}

// The program calls it through the declared type.
static_assert(std::is_same_v<decltype(KorrimoOpenSerialDevice), korrimo::OpenSerialDeviceEntry>);
