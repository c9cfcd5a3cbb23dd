#pragma once

#include <cstdint>

namespace korrimo {

// Milliseconds since the system started, wrapping at 2^32 like the Windows
// tick count.
std::uint32_t MillisecondsSinceBoot();

}  // namespace korrimo
