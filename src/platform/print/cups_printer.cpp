/*
 * Draws a print job into a temporary PDF file with QPainter and a QPdfWriter, then gives that file
 * to the queue through HandOver. The caller's position is kept in twips in x_ and y_, divided by
 * TwipsPerDot to get writer dots when drawing, and widths and line heights come back multiplied by
 * it. The painter begins only at the first PrintLine or NewPage, so font, orientation and layout
 * set before then govern the whole document, and EndDocument hands over only when it began.
 */
#include "platform/print/cups_printer.h"

#include <QFontMetricsF>
#include <QMarginsF>

namespace korrimo {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;
// At 1200 dots per inch one dot is 1440 / 1200 = 1.2 twips, the factor TwipsPerDot returns.
constexpr int kDotsPerInch = 1200;
const QString kTitle = QStringLiteral("Korrimo notes");

// Line breaks travel with a printed line to move it down; they are not drawn.
QString Drawn(QString text) {
  text.remove(u'\r');
  text.remove(u'\n');
  return text;
}

// The paper turned a quarter to the left: the sheet's bottom edge is the
// landscape page's left edge.
QPageLayout Turned(const QPageLayout& portrait) {
  // Each margin moves one side round: portrait margins left 5, top 10, right 5, bottom 15 become
  // left 15, top 5, right 10, bottom 5.
  const QMarginsF m = portrait.margins();
  return QPageLayout(portrait.pageSize(), QPageLayout::Landscape,
                     QMarginsF(m.bottom(), m.left(), m.top(), m.right()), portrait.units());
}

}  // namespace

CupsPrinter::CupsPrinter(PrintQueue queue) : queue_(std::move(queue)), writer_(&file_) {
  // The file must be open before the writer writes to it; PrintableWidth reports nothing when
  // opening failed.
  file_.open();
  writer_.setResolution(kDotsPerInch);
  writer_.setTitle(kTitle);
  writer_.setCreator(QStringLiteral("Korrimo"));
  writer_.setPageLayout(queue_.paper);
}

void CupsPrinter::SetFontName(const QString& name) { font_.setFamily(name); }
void CupsPrinter::SetFontSize(double points) { font_.setPointSizeF(points); }

void CupsPrinter::SetOrientation(PageOrientation orientation) {
  writer_.setPageLayout(orientation == PageOrientation::Landscape ? Turned(queue_.paper)
                                                                  : queue_.paper);
}

std::optional<double> CupsPrinter::PrintableWidth() {
  if (!file_.isOpen()) return std::nullopt;
  return PrintableArea().width() * kTwipsPerPoint;
}

double CupsPrinter::PrintableHeight() { return PrintableArea().height() * kTwipsPerPoint; }

double CupsPrinter::CurrentX() { return x_; }
double CupsPrinter::CurrentY() { return y_; }
void CupsPrinter::SetCurrentX(double x) { x_ = x; }
void CupsPrinter::SetCurrentY(double y) { y_ = y; }

double CupsPrinter::TextWidth(const QString& text) {
  return QFontMetricsF(font_, &writer_).horizontalAdvance(Drawn(text)) * TwipsPerDot();
}

void CupsPrinter::PrintLine(const QString& text) {
  const QFontMetricsF metrics(font_, &writer_);
  if (Begin()) {
    painter_.setFont(font_);
    const QPointF topLeft(x_ / TwipsPerDot(), y_ / TwipsPerDot());
    painter_.drawText(topLeft + QPointF(0, metrics.ascent()), Drawn(text));
  }
  x_ = 0;
  // Each CR LF pair adds one more line spacing, so text holding two pairs moves y_ down three
  // lines.
  y_ += metrics.lineSpacing() * TwipsPerDot() * (1 + text.count(QStringLiteral("\r\n")));
}

void CupsPrinter::NewPage() {
  if (Begin()) writer_.newPage();
  x_ = 0;
  y_ = 0;
}

std::optional<PrintTrouble> CupsPrinter::EndDocument() {
  if (!painter_.isActive()) return std::nullopt;
  painter_.end();
  file_.flush();
  return HandOver(queue_, file_.fileName(), kTitle);
}

// The document starts with its first page, so that settings made before it
// apply to the whole of it.
bool CupsPrinter::Begin() { return painter_.isActive() || painter_.begin(&writer_); }

double CupsPrinter::TwipsPerDot() const { return kTwipsPerInch / writer_.resolution(); }

QRectF CupsPrinter::PrintableArea() const {
  return writer_.pageLayout().paintRect(QPageLayout::Point);
}

PrinterLookup OpenDefaultPrinter() {
  QueueLookup found = FindDefaultQueue();
  if (!found.queue) return {nullptr, found.trouble};
  return {std::make_unique<CupsPrinter>(std::move(*found.queue)), std::nullopt};
}

}  // namespace korrimo
