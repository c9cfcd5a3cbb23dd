#pragma once

#include "platform/module_entries.h"

struct ca_context;

namespace korrimo {

// The desktop sound theme's information sound. Keeps one sound context for
// the life of the object so that repeated alerts do not reconnect.
class AlertSound : public AlertPlayer {
 public:
  AlertSound();
  ~AlertSound() override;
  AlertSound(const AlertSound&) = delete;
  AlertSound& operator=(const AlertSound&) = delete;

  void Play() override;

 private:
  ca_context* context_ = nullptr;
};

}  // namespace korrimo
