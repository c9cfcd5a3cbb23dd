// The alert sound's module: libcanberra with its sound-file libraries.
#include "platform/module_entries.h"
#include "platform/serial/alert_sound.h"

#include <type_traits>

extern "C" void KorrimoAlertPlayer(std::unique_ptr<korrimo::AlertPlayer>& out) {
  out = std::make_unique<korrimo::AlertSound>();
}

// The program calls it through the declared type.
static_assert(std::is_same_v<decltype(KorrimoAlertPlayer), korrimo::AlertPlayerEntry>);
