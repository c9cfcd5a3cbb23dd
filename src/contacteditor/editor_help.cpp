/*
 * Holds the contact editor's quick-help table of 16 entries, each a key, a title and a text. The
 * table is exposed as a span over a static constexpr array, so the span stays valid for the whole
 * program. Its keys are the ones the layout maps to controls, plus "ss", which HoverEntry asks for
 * directly.
 */
#include "contacteditor/editor_help.h"

#include <array>

namespace korrimo {
namespace {

// The macros rely on adjacent string literals being concatenated, which splices CRLF breaks into
// the texts. Both are undefined after the table so they cannot leak into other code.
#define PARA "\r\n\r\n"
#define LINE "\r\n"

// The declared size must be at least the number of initialisers, or the code will not compile. It
// matches the 16 entries listed here.
constexpr std::array<HelpEntry, 16> kEditorHelp = {{
    {"help", "Quick Help",
     "Shows help for the item the mouse is over." PARA
     "After entering the contact details below, you can dial or email from here and keep "
     "notes." PARA
     "The number and email you enter below are the ones you can use directly from the main "
     "window." PARA
     "You can enter other numbers in the slots on the right and dial or email them from here."},
    {"contact", "Contact Name",
     "Enter or edit the contact name here." PARA
     "The contact name is what is shown in the main window." PARA},
    {"number", "Phone Number",
     "Numbers can be formatted with spaces,dashes or brackets" PARA
     "International dialing codes must be entered in full, ie 001 not +1" PARA
     "If you need a delay to get an outside line, use one or more commas - One comma = 2 "
     "seconds approx." PARA "Examples" LINE "9,234 234 2345" LINE "(234) 234 2345" LINE
     "234-234-2345"},
    {"em", "Email Address", "If the contact has an email address, enter it here."},
    {"email", "Email Button", "Start an email to this contact."},
    {"e", "Email Button", "Start an email to this email address."},
    {"d", "Dial Button", "Lift the handset and click here to dial."},
    {"dial", "Dial Button", "Lift the handset and click here to dial this number."},
    {"color", "Highlight Color", "Select color to highlight the contact name on the main window."},
    {"s", "Exit Button",
     "Save and exit to main window." PARA
     "You can also save and exit by clicking in the trash area or the top right number display "
     "box."},
    {"txt", "Freehand Notes", "Keep any information you need about the contact here." PARA},
    {"pr", "Print the Notes",
     "Click the left hand side of the button to print in portrait." PARA
     "Click the right hand side of the button to print in landscape."},
    {"sf", "Additional Numbers",
     "Shows the number and email for the additional contact that the mouse is over." PARA
     "You can also click here to save and exit."},
    {"ss", "Additional Contacts",
     "Click to add or edit." PARA "Drag to move or delete." PARA
     "You can use these slots for other numbers for the main contact." PARA
     "You can also add numbers that you might want to call while keeping notes on this "
     "contact." PARA "To move or copy to another main contact screen, use right click menu."},
    {"trash", "Trash Area",
     "Drop additional numbers here to delete." PARA "You can also click here to save and exit."},
    // The notes' own controls explain themselves: the panel goes blank.
    {"bl", "", ""},
}};

#undef PARA
#undef LINE

}  // namespace

// The span refers to the array without copying it.
std::span<const HelpEntry> EditorHelpTable() { return kEditorHelp; }

}  // namespace korrimo
