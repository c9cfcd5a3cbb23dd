#pragma once

#include "platform/printer.h"

#include <QString>

namespace korrimo {

// The half of the print button released over: the left half prints in
// portrait, the right half (its middle included) in landscape.
PageOrientation ClickedHalf(double xTwips, double buttonWidthTwips);

// Prints the notes as the notes box holds them ("\n" between lines), with
// this program's own line breaking and paging: every line starts 1000 twips
// from the left, pages start 1000 twips from the top, lines are wrapped at
// blanks once wider than the paper less 2000 twips, and a new page is begun
// before a line that would start lower than the paper's height less 1200.
// Empty notes or a printer whose paper cannot be measured print nothing.
void PrintNotes(Printer& printer, const QString& notes, PageOrientation orientation);

}  // namespace korrimo
