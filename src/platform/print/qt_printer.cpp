/*
 * Drives a print job on a high-resolution QPrinter with QPainter, converting between the caller's
 * twips and the printer's device pixels through TwipsPerDot. Positions live in x_ and y_;
 * PrintLine draws there, then resets x_ and moves y_ down by the font's line spacing. The painter
 * begins only at the first PrintLine or NewPage, so orientation and font set before then apply to
 * the whole job.
 */
#include "platform/print/qt_printer.h"

#include <QFontMetricsF>
#include <QPageLayout>

namespace korrimo {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

// Line breaks travel with a printed line to move it down; they are not drawn.
QString Drawn(QString text) {
  text.remove(u'\r');
  text.remove(u'\n');
  return text;
}

}  // namespace

QtPrinter::QtPrinter(const QPrinterInfo& info) : printer_(info, QPrinter::HighResolution) {
  printer_.setDocName(QStringLiteral("Korrimo notes"));
}

void QtPrinter::SetFontName(const QString& name) { font_.setFamily(name); }
void QtPrinter::SetFontSize(double points) { font_.setPointSizeF(points); }

void QtPrinter::SetOrientation(PageOrientation orientation) {
  printer_.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
}

std::optional<double> QtPrinter::PaperWidth() {
  if (!printer_.isValid()) return std::nullopt;
  // fullRect is the whole sheet, margins included; points times 20 give twips, so a sheet 612
  // points wide is 12240 twips.
  return printer_.pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
}

double QtPrinter::PaperHeight() {
  return printer_.pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

double QtPrinter::CurrentX() { return x_; }
double QtPrinter::CurrentY() { return y_; }
void QtPrinter::SetCurrentX(double x) { x_ = x; }
void QtPrinter::SetCurrentY(double y) { y_ = y; }

double QtPrinter::TextWidth(const QString& text) {
  return QFontMetricsF(font_, &printer_).horizontalAdvance(Drawn(text)) * TwipsPerDot();
}

void QtPrinter::PrintLine(const QString& text) {
  const QFontMetricsF metrics(font_, &printer_);
  if (Begin()) {
    painter_.setFont(font_);
    const QPointF topLeft(x_ / TwipsPerDot(), y_ / TwipsPerDot());
    // drawText places the baseline, so the ascent is added to put the top of the text at y_.
    painter_.drawText(topLeft + QPointF(0, metrics.ascent()), Drawn(text));
  }
  x_ = 0;
  y_ += metrics.lineSpacing() * TwipsPerDot() * (1 + text.count(QStringLiteral("\r\n")));
}

void QtPrinter::NewPage() {
  // newPage is called only on a begun painter, while the position goes back to the top-left either
  // way.
  if (Begin()) printer_.newPage();
  x_ = 0;
  y_ = 0;
}

void QtPrinter::EndDocument() {
  if (painter_.isActive()) painter_.end();
}

// The job starts with its first page, so that settings made before it
// apply to the whole document.
bool QtPrinter::Begin() { return painter_.isActive() || painter_.begin(&printer_); }

double QtPrinter::TwipsPerDot() const { return kTwipsPerInch / printer_.resolution(); }

std::unique_ptr<Printer> OpenDefaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QtPrinter>(info);
}

}  // namespace korrimo
