#include "contacteditor/print_notes.h"

namespace korrimo {

namespace {

constexpr double kLeft = 1000;
constexpr double kTop = 1000;
constexpr double kSideMargins = 2000;
constexpr double kBottomMargin = 1200;

bool IsBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// The printed text carries its line breaks as CR LF pairs, which the
// printer turns into empty lines. One pass, so that megabytes of notes
// cost no more than their length.
QString WithCrLf(const QString& notes) {
  QString text;
  text.reserve(notes.size() + notes.count(u'\n'));
  for (qsizetype i = 0; i < notes.size(); ++i) {
    if (notes[i] == u'\n' && (i == 0 || notes[i - 1] != u'\r')) text += u'\r';
    text += notes[i];
  }
  return text;
}

}  // namespace

// Where the next printed line ends (`end`) and the rest after it begins.
struct NotesLayout::Cut {
  enum class Kind {
    Line,     // a line within the text
    PageEnd,  // the line before a form feed, which ends the page
    Last,     // the rest of the text, which ends the document
  };
  qsizetype end;
  qsizetype next;
  Kind kind;
};

PageOrientation ClickedHalf(double xTwips, double buttonWidthTwips) {
  return buttonWidthTwips / 2 > xTwips ? PageOrientation::Portrait : PageOrientation::Landscape;
}

NotesLayout::NotesLayout(Printer& printer, const QString& notes, PageOrientation orientation)
    : printer_(printer) {
  if (notes.isEmpty()) return;
  printer.SetFontName(QStringLiteral("MM Sans Serif"));
  printer.SetFontSize(12);
  printer.SetOrientation(orientation);
  const std::optional<double> width = printer.PrintableWidth();
  if (!width) return;
  limit_ = *width - kSideMargins;
  bottom_ = printer.PrintableHeight() - kBottomMargin;
  printer.SetCurrentX(kLeft);
  printer.SetCurrentY(kTop);
  text_ = WithCrLf(notes);
  pending_ = true;
}

void NotesLayout::PrintNext() {
  const Cut cut = NextCut();
  if (cut.kind != Cut::Kind::PageEnd || cut.end > start_) {
    if (printer_.CurrentY() > bottom_) StartPage();
    printer_.PrintLine(text_.sliced(start_, cut.end - start_));
    printer_.SetCurrentX(kLeft);
  }
  start_ = cut.next;
  if (cut.kind == Cut::Kind::Last || start_ == text_.size()) return End();
  if (cut.kind == Cut::Kind::PageEnd) StartPage();
}

// Scans the characters of the line under construction one by one from the
// start of the rest: a form feed ends it; the end of the text ends it; after
// a CR, the run of line breaks that follows goes with it; a blank that takes
// it past the limit breaks it at the blank before, which is dropped.
NotesLayout::Cut NotesLayout::NextCut() const {
  const qsizetype size = text_.size();
  for (qsizetype i = start_; i < size; ++i) {
    const QChar c = text_[i];
    if (c == u'\f') return {i, i + 1, Cut::Kind::PageEnd};
    if (i + 1 == size) break;
    if (c == u'\r') {
      qsizetype q = i + 1;
      while (q < size && IsBreak(text_[q])) ++q;
      // A text that ends with line breaks prints them with its last line.
      if (q == size) break;
      return {q, q, Cut::Kind::Line};
    }
    if (c == u' ' && i > start_ &&
        printer_.TextWidth(text_.sliced(start_, i + 1 - start_)) > limit_) {
      for (qsizetype b = i - 1; b >= start_; --b) {
        if (text_[b] == u' ') return {b, b + 1, Cut::Kind::Line};
      }
    }
  }
  return {size, size, Cut::Kind::Last};
}

void NotesLayout::StartPage() {
  printer_.NewPage();
  printer_.SetCurrentX(kLeft);
  printer_.SetCurrentY(kTop);
}

void NotesLayout::End() {
  pending_ = false;
  text_.clear();
  trouble_ = printer_.EndDocument();
}

std::optional<PrintTrouble> PrintNotes(Printer& printer, const QString& notes,
                                       PageOrientation orientation) {
  NotesLayout layout(printer, notes, orientation);
  while (layout.Pending()) layout.PrintNext();
  return layout.Trouble();
}

QString TroubleMessage(const PrintTrouble& trouble) {
  QString message;
  switch (trouble.kind) {
    case PrintTrouble::Kind::NoAnswer:
      message = QStringLiteral(
          "The notes were not printed: the printing system at \"%1\" did "
          "not answer.");
      break;
    case PrintTrouble::Kind::Refused:
      message = QStringLiteral("The notes were not printed: the printer \"%1\" did not take them.");
      break;
    case PrintTrouble::Kind::Held:
      message = QStringLiteral(
          "The printer \"%1\" is stopped: the notes wait in its queue until "
          "it is started again.");
      break;
    case PrintTrouble::Kind::Missing:
      message = QStringLiteral(
          "The notes were not printed: a part of Korrimo is missing or damaged (%1). "
          "Installing Korrimo again brings it back.");
      break;
  }
  message = message.arg(trouble.where);
  if (!trouble.reasons.isEmpty()) message += "\n\n" + trouble.reasons.join('\n');
  return message;
}

}  // namespace korrimo
