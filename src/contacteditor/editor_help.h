#pragma once

#include "ui/quick_help.h"

#include <span>

namespace korrimo {

// The contact editor's quick-help keys, titles and texts.
std::span<const HelpEntry> EditorHelpTable();

}  // namespace korrimo
