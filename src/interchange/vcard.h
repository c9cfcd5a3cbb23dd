#pragma once

#include "interchange/contact.h"

#include <QByteArray>

namespace korrimo {

// True when the bytes begin, after blanks and a byte-order mark, with a
// vCard's "BEGIN:VCARD".
bool LooksLikeVCard(const QByteArray& bytes);

// Reads every card of a vCard 2.1, 3.0 or 4.0 file: folded lines,
// quoted-printable, CHARSET, escapes. A card's first TEL and EMAIL are its
// main number and address; properties that share a group ("entry3.TEL",
// "item1.EMAIL") form one further entry, named by its X-ABLABEL; other TELs
// and EMAILs become one further entry each. Photos and other properties are
// passed over.
CardFile ReadVCards(const QByteArray& bytes);

// vCard 3.0 in UTF-8 with CR LF line ends, folded at 75 bytes. Further
// entries are written as groups "entry<n>" (n = index + 1) so that they come
// back to their places; the colour as X-KORRIMO-COLOUR "#RRGGBB".
QByteArray WriteVCards(const std::vector<Card>& cards);

}  // namespace korrimo
