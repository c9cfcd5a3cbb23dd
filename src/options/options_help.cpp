/*
 * Builds the Options dialog's quick-help table, in which each entry pairs a key used by the
 * dialog's controls with a heading and a body text. Paragraphs are separated by a CR LF pair
 * followed by another. The data-location text names both data folders, so it is built once at
 * construction into dataLocationText_. The "do" entry points at that buffer's constData, so the
 * buffer must stay unchanged for as long as the table is in use.
 */
#include "options/options_help.h"

namespace korrimo {
namespace {

// PARA leaves a blank line between two paragraphs, and LINE ends a single line.
#define PARA "\r\n\r\n"
#define LINE "\r\n"

// The folder paths are added as UTF-8 after the fixed text, joined by QByteArray concatenation.
QByteArray DataLocationText(const Folders& folders) {
  return "Each user has his own private contact data which no other user can access." PARA
         "Users with administrator privileges also have access to a common set of contact "
         "data." PARA
         "The common data is shared only by administrator users. It is not available to limited "
         "users." PARA "For backing up purposes, the common data is stored in the folder " +
         folders.CommonDataFolder.toUtf8() + PARA "The private data is stored in the folder " +
         folders.PrivateDataFolder.toUtf8();
}

}  // namespace

OptionsHelp::OptionsHelp(const Folders& folders)
    : dataLocationText_(DataLocationText(folders)),
      entries_{{
          {"helpframe", "Quick Help", "Shows help for the item that the mouse is over."},
          {"frame11", "Quick help",
           "When quick help is turned off, the help area on the main window becomes an easy hit "
           "minimize button."},
          {"frame5", "Auto-Minimize",
           "Select this option to have the program minimize automatically whenever you dial a "
           "number or start an email from the main window."},
          {"functionframe", "Function Key Activation",
           "You can activate the program by function key." PARA
           "Choose a key that you do not regularly use in other programs."},
          {"topoption", "Screen Edge Button",
           "When you want to use the program, you can bring it to the foreground by clicking its "
           "icon in the task bar or by using the keys Alt+Tab." PARA
           "For a faster method, select one or more of these buttons and an activation button "
           "will appear under the mouse whenever you touch the selected screen edge(s)." LINE},
          {"do", "Contact Data Location", dataLocationText_.constData()},
          {"modem", "Telephone Modem Com Port",
           "If you have one telephone line connected to your PC, leave auto-find selected." PARA
           "If you have more than one line, auto-find will dial out on the modem connected to "
           "the lowest com port number. " PARA
           "If that is not the modem you want to dial out on, select the com port for the modem "
           "you want to use."},
      }} {}

#undef PARA
#undef LINE

}  // namespace korrimo
