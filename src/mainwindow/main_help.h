#pragma once

#include "ui/quick_help.h"

#include <span>

namespace korrimo {

// The main window's quick-help entries.
std::span<const HelpEntry> MainHelpTable();

}  // namespace korrimo
