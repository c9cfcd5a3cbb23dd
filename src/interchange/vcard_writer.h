#pragma once

#include "interchange/contact.h"

#include <QByteArray>

#include <vector>

namespace korrimo {

enum class VCardVersion { Three, Four };

// vCards in UTF-8 with CR LF line ends, folded at 75 bytes, version 3.0 or
// 4.0. Each card has its FN, its N split into family and given names
// (name_parts.h) and its UID when it has one (as "urn:uuid:..." in 4.0).
// TEL and EMAIL in 3.0 are written as they are, not as text with escapes,
// which their value types do not have; 4.0 makes them text with escapes, as
// it requires. The pauses of a number without letters are written as "p",
// as phones write them ("TEL:555-1234ppp42", PhoneFileNumber). Further
// entries are written as groups "entry<n>" (n = index + 1) so that they
// come back to their places; the colour as X-KORRIMO-COLOUR "#RRGGBB".
QByteArray WriteVCards(const std::vector<Card>& cards, VCardVersion version = VCardVersion::Three);

}  // namespace korrimo
