#pragma once

#include <QString>

namespace korrimo {

// The folder of this process's executable, ending with "/", with every byte
// of its name kept (DecodeName); "" when the system cannot tell. Needs no
// application object, so a program can find the programs beside it before
// it starts one.
QString ExecutableFolder();

}  // namespace korrimo
