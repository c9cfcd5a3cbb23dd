#include "mainwindow/activation_rules.h"

namespace korrimo {

HookAction HookChoice(const HookFacts& f) {
  // The open contact editor keeps the main window hidden: it is the editor
  // that comes forward, unless it is in front already.
  if (f.editorOpen) return f.foregroundIsOurs ? HookAction::Nothing : HookAction::Activate;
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
