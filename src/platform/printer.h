#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace korrimo {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

// Why a document did not reach the paper.
struct PrintTrouble {
  enum class Kind {
    NoAnswer,  // the printing system did not answer in time
    Refused,   // the queue did not take the document
    Held,      // the queue took it, but is stopped
    Missing,   // the program's printing module cannot be loaded
  };
  Kind kind;
  // The queue's name; for NoAnswer, the printing system's address; for
  // Missing, the module and why it cannot be loaded.
  QString where;
  // The printing system's own words, one line each.
  QStringList reasons;
  bool operator==(const PrintTrouble&) const = default;
};

// One print job on a printer, driven line by line. Places, sizes and widths
// are in twips (1/1440 inch), measured from the top-left corner of the
// printable area. Nothing reaches the printer before the first line or new
// page; EndDocument hands the document over.
class Printer {
 public:
  virtual ~Printer() = default;

  // Settings the printer may not honour; it then keeps what it has.
  virtual void SetFontName(const QString& name) = 0;
  virtual void SetFontSize(double points) = 0;
  virtual void SetOrientation(PageOrientation orientation) = 0;

  // The printable area's size in the chosen orientation; no width when the
  // printer cannot be asked.
  virtual std::optional<double> PrintableWidth() = 0;
  virtual double PrintableHeight() = 0;

  virtual double CurrentX() = 0;
  virtual double CurrentY() = 0;
  virtual void SetCurrentX(double x) = 0;
  virtual void SetCurrentY(double y) = 0;

  // The width of `text` in the current font.
  virtual double TextWidth(const QString& text) = 0;
  // Draws `text` at the current place, then moves to x = 0 one line lower,
  // and one line lower again for every CR LF pair in `text`.
  virtual void PrintLine(const QString& text) = 0;
  virtual void NewPage() = 0;
  // Hands the document over, if anything was printed; nothing when it is
  // on its way to the paper.
  virtual std::optional<PrintTrouble> EndDocument() = 0;
};

// The default printer as found: neither a printer nor trouble when none is
// set up.
struct PrinterLookup {
  std::unique_ptr<Printer> printer;
  std::optional<PrintTrouble> trouble;
};

}  // namespace korrimo
