#pragma once

#include "platform/serial/serial_ports.h"
#include "store/state.h"
#include "support/fake_platform.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace korrimo::test {

// A fake system whose COM ports are real serial devices: the fake hands
// every open to the serial code, which reads the device list the way the
// program does.
class SerialFixture : public ::testing::Test {
 protected:
  // Devices for COM1, COM2, ...; "" leaves that number without a device.
  void UseDevices(const QStringList& devices) {
    qputenv("KORRIMO_SERIAL_DEVICES", devices.join(':').toLocal8Bit());
    platform.openSerial = [](int com, const QString& settings) {
      return OpenComPort(com, settings);
    };
  }
  void TearDown() override { qunsetenv("KORRIMO_SERIAL_DEVICES"); }

  FakePlatform platform;
  State state{platform};
};

}  // namespace korrimo::test
