// LoadSettings on any Dial.ini: every field ends up inside its valid range and
// the window inside the screen, and loading twice gives the same record.
#include "store/settings.h"
#include "fuzz_support.h"

using namespace korrimo;

namespace {

// Both bounds count: In(v, 1, 12) accepts 1 and 12 but refuses 0 and 13.
bool In(std::int16_t v, int low, int high) { return v >= low && v <= high; }

bool Valid(const SettingsRecord& s, QSize screen) {
  // The switch fields must be 0 or 1, ModemPort 0 to 7 and HotKeyChoice 1 to 12.
  bool ok = In(s.QuickHelpMode, 0, 1) && In(s.ModemPort, 0, 7) && In(s.HotKeyChoice, 1, 12) &&
            In(s.EdgeTop, 0, 1) && In(s.EdgeBottom, 0, 1) && In(s.EdgeLeft, 0, 1) &&
            In(s.EdgeRight, 0, 1) && In(s.AutoMinimize, 0, 1) && In(s.LargeNotesFont, 0, 1) &&
            In(s.DataLocation, 0, 1);
  // Each of the three common and three private column groups must be 0 to 99.
  for (int c = 0; c < 3; ++c) {
    ok = ok && In(s.CommonColumnGroups[c], 0, 99) && In(s.PrivateColumnGroups[c], 0, 99);
  }
  // The window's corner must leave 1000 units to the screen's edge: on the 19200 by 14400 screen
  // set below, WindowLeft at most 18200 and WindowTop at most 13400.
  return ok && s.WindowTop >= 0 && s.WindowLeft >= 0 && s.WindowTop <= screen.height() - 1000 &&
         s.WindowLeft <= screen.width() - 1000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FileWith("Dial.ini", fuzz::Bytes(data, size));
  test::FakePlatform platform;
  platform.screenTwips = {19200, 14400};
  const LoadedSettings first = *LoadSettings(platform, fuzz::Folder());
  // Any byte in Dial.ini, however broken, must not count as a first start.
  fuzz::Check(first.firstStart == (size == 0), "only an empty file is a first start");
  fuzz::Check(Valid(first.settings, platform.screenTwips), "every setting is in its range");
  fuzz::Check(LoadSettings(platform, fuzz::Folder())->settings == first.settings,
              "loading again gives the same settings");
  return 0;
}
