#pragma once

#include "platform/printer.h"

#include <QString>

#include <optional>

namespace korrimo {

// The half of the print button released over: the left half prints in
// portrait, the right half (its middle included) in landscape.
PageOrientation ClickedHalf(double xTwips, double buttonWidthTwips);

// One print of the notes as the notes box holds them ("\n" between lines),
// laid out a line at a time with this program's own line breaking and
// paging, all within the printer's printable area: every line starts 1000
// twips from its left, pages start 1000 twips from its top, lines are
// wrapped at blanks once wider than the area less 2000 twips, and a new
// page is begun before a line that would start lower than the area's height
// less 1200. A form feed ends its line and the page; what follows it starts
// a new page. The text is scanned once, from start to end.
class NotesLayout {
 public:
  // Sets the printer's font and orientation. Empty notes, or a printer
  // whose printable area cannot be measured, leave nothing to print.
  NotesLayout(Printer& printer, const QString& notes, PageOrientation orientation);

  // Whether lines are still to be printed.
  bool Pending() const { return pending_; }
  // Prints the next line; after the last one, ends the document.
  void PrintNext();
  // What became of the document, once it has been ended.
  const std::optional<PrintTrouble>& Trouble() const { return trouble_; }

 private:
  struct Cut;
  Cut NextCut() const;
  void StartPage();
  void End();

  Printer& printer_;
  QString text_;         // with CR LF line breaks
  qsizetype start_ = 0;  // where the rest still to be printed begins
  double limit_ = 0;
  double bottom_ = 0;
  bool pending_ = false;
  std::optional<PrintTrouble> trouble_;
};

// Prints the whole notes at once; what became of the document.
std::optional<PrintTrouble> PrintNotes(Printer& printer, const QString& notes,
                                       PageOrientation orientation);

// What the user is told about a print that went wrong.
QString TroubleMessage(const PrintTrouble& trouble);

}  // namespace korrimo
