/*
 * Turns a store error into the user's last message and the end of the program. Permission,
 * read-only and busy errors get the fixed cannot-be-opened message; any other error gets the
 * file's path and a reason. The System then ends the program.
 */
#include "store/fatal_error.h"

#include "store/data_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace korrimo {
namespace {

const char kLockedMessage[] =
    "Error - One of the program's data files cannot be opened !   \r\n\r\n"
    "Either another application has opened it or there is a fault in the Windows file locking "
    "system.    \r\n\r\n"
    "Please restart your computer.    ";

bool IsAccessError(int error) {
  // These errno values count as access failures and get the fixed message instead of the path and
  // reason.
  return error == EACCES || error == EPERM || error == EROFS || error == EBUSY || error == ETXTBSY;
}

QString Reason(int error) {
  // kNotAPlainFile is ELOOP, so it gets its own wording instead of strerror's text.
  if (error == kNotAPlainFile)
    return QStringLiteral(
        "It is a link or a special file, not a plain file. It has been left as it is.");
  return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

void EndOnStoreError(System& system, const StoreError& error) {
  if (IsAccessError(error.error)) {
    system.ShowMessage(kMainTitle, kLockedMessage, MessageIcon::Warning);
  } else {
    system.ShowMessage(kMainTitle,
                       QStringLiteral("Error - The data file %1 cannot be used:\r\n\r\n%2")
                           .arg(error.path, Reason(error.error)),
                       MessageIcon::Critical);
  }
  system.EndProgramOnError();
  std::abort();  // not reached: the compiler cannot see through the virtual call
}

}  // namespace korrimo
