#pragma once

#include "platform/platform.h"

#include <QString>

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
int ChangeNumbers(Platform& platform, const QString& folder, const QString& oldNumber,
                  const QString& newNumber);

// The same for e-mail addresses: a stored address that is not blank matches
// when, without its trailing blanks and in lower case, it is `oldAddress`
// trimmed and in lower case; it becomes `newAddress` trimmed.
int ChangeAddresses(Platform& platform, const QString& folder, const QString& oldAddress,
                    const QString& newAddress);

// What the user is told after a change: " 3 changes made." (no singular).
QString ChangesMadeMessage(int count);

}  // namespace korrimo
