#include "platform/x11/tick_count.h"

#include <time.h>

namespace korrimo {

std::uint32_t MillisecondsSinceBoot() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
  return std::uint32_t(ms);  // keeps the low 32 bits: wraps as documented
}

}  // namespace korrimo
