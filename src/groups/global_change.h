#pragma once

#include "platform/platform.h"

#include <QString>

#include <optional>

namespace korrimo {

// The digits of `text`, in their order; everything else dropped.
QString Strip(const QString& text);

// Every stored number, of a contact or of an additional entry, in every
// group file of `folder` that is not blank and whose digits are those of
// `oldNumber`, becomes `newNumber` without its leading blanks. Returns how
// many were changed. Every existing group file is written back, changed or
// not, and keeps its size. A file that cannot be read or written ends the
// program with the store's error; the files written before it keep their
// changes.
// An old number without digits is refused (nothing returned, no file read
// or written): its empty digit string would match every stored number that
// has no digits, such as "n/a" or "ask Bob".
// The change holds the data set's lock (DataSetLock), so no import or other
// copy writes between the read of a file and its write; when another copy
// keeps the lock beyond a brief wait, the user is told and nothing is
// returned. A record that a contact editor of another copy has open is left
// to that editor: neither changed nor counted.
std::optional<int> ChangeNumbers(Platform& platform, const QString& folder,
                                 const QString& oldNumber, const QString& newNumber);

// The same for e-mail addresses: a stored address that is not blank matches
// when, without its trailing blanks and in lower case, it is `oldAddress`
// trimmed and in lower case; it becomes `newAddress` trimmed. An old address
// of blanks alone is refused in the same way.
std::optional<int> ChangeAddresses(Platform& platform, const QString& folder,
                                   const QString& oldAddress, const QString& newAddress);

// What the user is told after a change: " 3 changes made." (no singular).
QString ChangesMadeMessage(int count);

}  // namespace korrimo
