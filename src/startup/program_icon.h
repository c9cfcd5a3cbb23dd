#pragma once

#include <QIcon>

namespace korrimo {

// The program's icon for its windows and the tray: a telephone dial.
QIcon ProgramIcon();

}  // namespace korrimo
