#pragma once

#include <QStringList>

namespace korrimo {

// Whether this process runs with the superuser's rights.
bool IsSuperUser();

// The names of the groups this process holds: its effective group and its
// supplementary groups, as the kernel checks them, so a group joined since
// the session began does not count until the next login.
QStringList HeldGroupNames();

}  // namespace korrimo
