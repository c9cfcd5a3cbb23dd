#pragma once

struct ca_context;

namespace korrimo {

// The desktop sound theme's information sound. Keeps one sound context for
// the life of the object so that repeated alerts do not reconnect.
class AlertSound {
 public:
  AlertSound();
  ~AlertSound();
  AlertSound(const AlertSound&) = delete;
  AlertSound& operator=(const AlertSound&) = delete;

  // Starts the sound and returns at once; rings the X bell when the sound
  // theme cannot play, and never reports anything.
  void Play();

 private:
  ca_context* context_ = nullptr;
};

}  // namespace korrimo
