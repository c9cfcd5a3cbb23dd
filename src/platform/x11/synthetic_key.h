#pragma once

#include "platform/x11/x_connection.h"

namespace korrimo::x11 {

// A press and release of F<n> through the XTest extension, as if typed: the
// window with the focus gets it, unless a grab (ours too) takes it first.
// Does nothing when the server has no XTest.
void SendFunctionKey(XConnection& x, int n);

}  // namespace korrimo::x11
