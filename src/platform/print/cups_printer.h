#pragma once

#include "platform/print/cups_scheduler.h"
#include "platform/printer.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

namespace korrimo {

// A print job for a CUPS queue: drawn with QPainter into a private PDF file
// on the queue's default paper, and handed to the scheduler at the end.
// Places are kept in twips and turned into device dots when drawn.
class CupsPrinter : public Printer {
 public:
  explicit CupsPrinter(PrintQueue queue);

  void SetFontName(const QString& name) override;
  void SetFontSize(double points) override;
  void SetOrientation(PageOrientation orientation) override;
  std::optional<double> PrintableWidth() override;
  double PrintableHeight() override;
  double CurrentX() override;
  double CurrentY() override;
  void SetCurrentX(double x) override;
  void SetCurrentY(double y) override;
  double TextWidth(const QString& text) override;
  void PrintLine(const QString& text) override;
  void NewPage() override;
  std::optional<PrintTrouble> EndDocument() override;

 private:
  bool Begin();
  double TwipsPerDot() const;
  QRectF PrintableArea() const;

  PrintQueue queue_;
  QTemporaryFile file_;
  QPdfWriter writer_;
  QPainter painter_;  // after the writer: ends the drawing before the writer goes
  QFont font_;
  double x_ = 0;
  double y_ = 0;
};

// The default queue's printer; neither printer nor trouble when none is set
// up.
PrinterLookup OpenDefaultPrinter();

}  // namespace korrimo
