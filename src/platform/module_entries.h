#pragma once

#include "platform/platform.h"

#include <QString>

#include <memory>

// The parts of the program that bring large libraries with them (CUPS for
// printing, the sound theme for the alert, Qt's serial ports with udev for
// dialing) are modules of their own beside the executable, loaded the first
// time they are needed: the resident program carries none of those
// libraries until a print, an alert or a dial. Each module has one entry
// point, declared here for both sides.

namespace korrimo {

// The desktop's information sound, as a module makes it.
class AlertPlayer {
 public:
  virtual ~AlertPlayer() = default;
  // Starts the sound and returns at once; rings the X bell when the sound
  // theme cannot play, and never reports anything.
  virtual void Play() = 0;
};

// Where a module lies in the program's folder and what its entry is called.
struct ModuleName {
  const char* file;
  const char* entry;
};

inline constexpr ModuleName kPrintModule{"korrimo-print.so", "KorrimoDefaultPrinter"};
inline constexpr ModuleName kSerialModule{"korrimo-serial.so", "KorrimoOpenSerialDevice"};
inline constexpr ModuleName kSoundModule{"korrimo-sound.so", "KorrimoAlertPlayer"};

// The entries' types. They fill `out`, made in the module's own code.
using DefaultPrinterEntry = void(PrinterLookup& out);
using OpenSerialDeviceEntry = void(const QString& device, const QString& settings,
                                   std::unique_ptr<SerialLine>& out);
using AlertPlayerEntry = void(std::unique_ptr<AlertPlayer>& out);

}  // namespace korrimo
