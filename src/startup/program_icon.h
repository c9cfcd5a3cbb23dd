#pragma once

#include <QIcon>
#include <QPixmap>

namespace korrimo {

// The program's icon for its windows and the tray: a telephone dial.
QIcon ProgramIcon();

// The icon drawn at `size` × `size` pixels (the installed icon files too).
QPixmap ProgramIconPixmap(int size);

}  // namespace korrimo
