/*
 * Plays the sound theme's information sound through a libcanberra context made once in the
 * constructor, and falls back to QApplication::beep when the context could not be made or playing
 * fails.
 */
#include "platform/serial/alert_sound.h"

#include <QApplication>

#include <canberra.h>

namespace korrimo {

AlertSound::AlertSound() {
  if (ca_context_create(&context_) != CA_SUCCESS) {
    context_ = nullptr;
    return;
  }
  ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Korrimo", nullptr);
}

AlertSound::~AlertSound() {
  if (context_ != nullptr) ca_context_destroy(context_);
}

void AlertSound::Play() {
  if (context_ != nullptr &&
      ca_context_play(context_, 0, CA_PROP_EVENT_ID, "dialog-information", nullptr) == CA_SUCCESS) {
    return;
  }
  QApplication::beep();
}

}  // namespace korrimo
