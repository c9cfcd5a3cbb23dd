#include "contacteditor/print_notes.h"

#include <optional>

namespace korrimo {
namespace {

constexpr double kLeft = 1000;
constexpr double kTop = 1000;
constexpr double kSideMargins = 2000;
constexpr double kBottomMargin = 1200;

// Where the line under construction ends: its length, and where the rest of
// the text starts.
struct Cut {
  qsizetype length;
  qsizetype next;
};

bool IsBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// The printed text carries its line breaks as CR LF pairs, which the
// printer turns into empty lines.
QString WithCrLf(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

// Scans `rest` from its start for the end of the next printed line: after
// the run of line breaks that follows a CR, or at the last blank before a
// blank that takes the line past `limit`. Nothing when the whole rest is the
// last line. Positions are 1-based, as the line is built one character at
// a time.
std::optional<Cut> NextCut(const QString& rest, Printer& printer, double limit) {
  for (qsizetype p = 1; p < rest.size(); ++p) {
    const QChar c = rest[p - 1];
    if (c == u'\r') {
      qsizetype q = p;  // 0-based index of position p + 1
      while (q < rest.size() && IsBreak(rest[q])) ++q;
      if (q < rest.size()) return Cut{q, q};
    }
    if (c == u' ' && p >= 2 && printer.TextWidth(rest.left(p)) > limit) {
      const qsizetype b = rest.lastIndexOf(u' ', p - 2);
      if (b >= 0) return Cut{b, b + 1};
    }
  }
  return std::nullopt;
}

}  // namespace

PageOrientation ClickedHalf(double xTwips, double buttonWidthTwips) {
  return buttonWidthTwips / 2 > xTwips ? PageOrientation::Portrait : PageOrientation::Landscape;
}

void PrintNotes(Printer& printer, const QString& notes, PageOrientation orientation) {
  if (notes.isEmpty()) return;
  printer.SetFontName(QStringLiteral("MM Sans Serif"));
  printer.SetFontSize(12);
  printer.SetOrientation(orientation);
  const std::optional<double> width = printer.PaperWidth();
  if (!width) return;
  const double limit = *width - kSideMargins;
  const double bottom = printer.PaperHeight() - kBottomMargin;

  printer.SetCurrentX(kLeft);
  printer.SetCurrentY(kTop);
  QString rest = WithCrLf(notes);
  for (;;) {
    if (printer.CurrentY() > bottom) {
      printer.NewPage();
      printer.SetCurrentX(kLeft);
      printer.SetCurrentY(kTop);
    }
    const std::optional<Cut> cut = NextCut(rest, printer, limit);
    if (!cut) {
      printer.PrintLine(rest);
      printer.EndDocument();
      return;
    }
    printer.PrintLine(rest.left(cut->length));
    rest = rest.mid(cut->next);
    printer.SetCurrentX(kLeft);
  }
}

}  // namespace korrimo
