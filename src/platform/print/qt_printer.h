#pragma once

#include "platform/printer.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace korrimo {

// A print job on a printer known to Qt's print support (CUPS): QPainter on
// a QPrinter, places kept in twips and turned into device pixels when drawn.
class QtPrinter : public Printer {
 public:
  explicit QtPrinter(const QPrinterInfo& info);

  void SetFontName(const QString& name) override;
  void SetFontSize(double points) override;
  void SetOrientation(PageOrientation orientation) override;
  std::optional<double> PaperWidth() override;
  double PaperHeight() override;
  double CurrentX() override;
  double CurrentY() override;
  void SetCurrentX(double x) override;
  void SetCurrentY(double y) override;
  double TextWidth(const QString& text) override;
  void PrintLine(const QString& text) override;
  void NewPage() override;
  void EndDocument() override;

 private:
  bool Begin();
  double TwipsPerDot() const;

  QPrinter printer_;
  QPainter painter_;  // after the printer: ends the job before the printer goes
  QFont font_;
  double x_ = 0;
  double y_ = 0;
};

// The desktop's default printer, or null when there is none.
std::unique_ptr<Printer> OpenDefaultPrinter();

}  // namespace korrimo
