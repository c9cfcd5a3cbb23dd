#pragma once

#include <QString>

namespace korrimo {

// The vCard UID of the contact at a slot of the data set in `folder`: a
// name-based UUID (version 5) of the folder's path, the group and the slot,
// in lower-case hex. Every export of the data set gives the contact at that
// place the same UID, without any file to keep it in, and the common data
// set, at one path for all its users, the same UIDs for all. Its limits: a
// contact moved to another slot or group, and every contact of a data set
// whose folder moves, gets another UID; a contact put into the slot of one
// deleted before gets the deleted one's UID.
QString ContactUid(const QString& folder, int group, int slot);

}  // namespace korrimo
