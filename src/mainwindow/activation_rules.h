#pragma once

#include "platform/platform.h"

namespace korrimo {

// What the activation key or a tray click finds when it is handled.
struct HookFacts {
  bool editorOpen = false;
  bool shownNormal = false;       // the main window is shown in its normal state
  WindowId foreground = 0;        // the window in front now (0: none)
  WindowId trayForeground = 0;    // the window in front when the tray icon was clicked
  WindowId lastForeground = 0;    // the window in front at the last clock tick
  WindowId self = 0;              // the main window
  bool foregroundIsOurs = false;  // the window in front is one of the program's
};

enum class HookAction { Nothing, Minimise, Activate };

// The second press of the key, or a second click on the icon, sends the
// window away; any other brings it forward. The open contact editor holds
// the program: while it is open the main window stays hidden, and the
// editor is what comes forward.
HookAction HookChoice(const HookFacts& facts);

}  // namespace korrimo
