#pragma once

#include <QString>

#include <optional>

namespace korrimo {

enum class PageOrientation { Portrait = 1, Landscape = 2 };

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

  // The paper's size in the chosen orientation; no width when the printer
  // cannot be asked.
  virtual std::optional<double> PaperWidth() = 0;
  virtual double PaperHeight() = 0;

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
  virtual void EndDocument() = 0;
};

}  // namespace korrimo
