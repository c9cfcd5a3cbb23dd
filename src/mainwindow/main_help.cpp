/*
 * Holds the main window's quick-help entries as one fixed table of twelve, each three strings (a
 * key, a title and the text), and hands them out as a read-only span. Keys such as "p1" and "p"
 * are the ones MainWindow::Hover passes to QHelp; the table lives in static storage for the whole
 * run.
 */
#include "mainwindow/main_help.h"

#include <array>

namespace korrimo {
namespace {

// Line breaks are CR LF pairs: PARA leaves a blank line between paragraphs, LINE only ends a line.
// Both are undefined after the table so no other code sees them.
#define PARA "\r\n\r\n"
#define LINE "\r\n"

// The size must match the entries: more is a compile error, fewer leaves value-initialised entries
// at the end.
constexpr std::array<HelpEntry, 12> kMainHelp = {{
    {"p1", "Contact Name",
     "Click to add or edit a contact." PARA "Drag to move or delete." PARA "Right Drag to copy."},
    {"p", "Contact Name", "Click to add or edit a contact." PARA},
    {"1h", "Group Name",
     "Click to name or re-name group." PARA "Drag to trash to delete all contacts in group." LINE
     "Drag to another group name to switch columns." PARA "Right click to change group." PARA
     "There are 100 groups. You can display any three at one time."},
    {"d", "Dial Button", "Lift the handset and click here to dial this contact."},
    {"e", "Email Button", "Start an email to this contact."},
    {"cc", "Reminders",
     "Shows the number and email for the contact that the mouse is over plus the start of any "
     "notes." PARA},
    {"h", "Quick Help", "Shows help for the item the mouse is over." PARA},
    {"g", "Number/Address Change",
     "If a number or address changes and it is listed more than once in the program, change it "
     "here to update all entries." PARA},
    {"o", "Options",
     "Choose a hot key or screen edge button to activate." PARA
     "Set auto-minimize and select modem comport."},
    {"u", "Upgrades", "Click here to check you have the latest version." PARA},
    {"f", "Name Search", "Click to search for a contact name." PARA "Shortcut key = Space Bar."},
    {"tr", "Trash Area", "Drag contacts or groups here to delete." PARA},
}};

#undef PARA
#undef LINE

}  // namespace

// The span views the static table, so it stays valid after the call returns.
std::span<const HelpEntry> MainHelpTable() { return kMainHelp; }

}  // namespace korrimo
