#pragma once

#include "dialing/clean_number.h"
#include "platform/platform.h"

#include <QString>

class QLineEdit;

namespace korrimo {

// The key filter of every telephone-number box: Backspace, Enter and the
// characters of ",1234567890- )(" pass; anything else becomes 0 and sounds
// the alert.
void FilterNumberKey(Platform& platform, int& keyAscii);

// Passes every character that enters `box` (typed, pasted, dropped or from
// an input method) through FilterNumberKey.
void InstallNumberFilter(QLineEdit* box, Platform& platform);

// The program's alert sound.
void BeepIt(Platform& platform);

}  // namespace korrimo
