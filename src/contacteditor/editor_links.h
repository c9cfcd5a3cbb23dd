#pragma once

#include "store/column.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korrimo {

// What the contact editor asks of the window that opened it. Every function
// must be set.
struct EditorLinks {
  // Dials a number already reduced to digits and commas.
  std::function<void(const QString& cleanedNumber)> dial;
  // Starts a mail to the address exactly as typed.
  std::function<void(const QString& address)> mail;
  // Takes away the highlight and empties the preview, resetting the
  // highlight state. The editor has already restored its own entry label
  // when the highlight was on one of its additional entries.
  std::function<void()> clearHighlight;
  // Slot `slot` of `column` now shows `caption` in `colour`;
  // `tag` is the number and the e-mail, each trimmed, joined by one NUL.
  std::function<void(Column column, int slot, const QString& caption, std::int32_t colour,
                     const QString& tag)>
      updateSlot;
};

}  // namespace korrimo
