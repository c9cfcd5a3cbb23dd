#pragma once

#include <QString>

namespace korrimo {

// A file name (as DecodeName gives it) for a terminal: its control
// characters made visible (ControlCharactersShown) and each byte that was
// not UTF-8 written as "\xFC", since on its own it would reach the terminal
// as a byte of no character, or as a control of its own.
QString ShownFileName(const QString& name);

}  // namespace korrimo
