#pragma once

#include "interchange/card_reading.h"
#include "interchange/contact.h"
#include "interchange/vcard_writer.h"  // WriteVCards

#include <QByteArray>

namespace korrimo {

// True when the bytes begin, after blanks and a byte-order mark (UTF-8 or
// UTF-16), with a vCard's "BEGIN:VCARD".
bool LooksLikeVCard(const QByteArray& bytes);

// Reads every card of a vCard 2.1, 3.0 or 4.0 file: folded lines,
// quoted-printable, CHARSET, escapes, raw line breaks in values. The file is
// UTF-8 (with or without a byte-order mark) or UTF-16 with one; a value that
// is not UTF-8 and names no CHARSET is in the file's 8-bit encoding
// (EncodingOf). A card's first TEL and EMAIL are its main number and
// address; properties that share a group ("entry3.TEL", "item1.EMAIL") form
// one further entry, named by its X-ABLABEL; other TELs and EMAILs become one
// further entry each. ORG gives the organisation. Photos and other
// properties are passed over. Hands each card to `take` as soon as it is
// whole, and returns why the file was refused, empty when it was read: no
// card, or a card with more than 1,000 numbers, addresses and labels. Time
// and memory grow in step with the file.
QString ReadVCards(const QByteArray& bytes, const TakeCard& take);
// Every card of the file (CollectCards).
CardFile ReadVCards(const QByteArray& bytes);

}  // namespace korrimo
