#include "mainwindow/activation_rules.h"

namespace korrimo {

HookAction HookChoice(const HookFacts& f) {
  if (f.editorOpen) return HookAction::Nothing;
  if (f.shownNormal) {
    // "No window in front" is not a window the icon was clicked over.
    if (f.foreground != 0 && f.foreground == f.trayForeground && f.lastForeground == f.self) {
      return HookAction::Minimise;
    }
    if (f.foregroundIsOurs)
      return f.foreground == f.self ? HookAction::Minimise : HookAction::Nothing;
  }
  return HookAction::Activate;
}

}  // namespace korrimo
