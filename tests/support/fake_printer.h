#pragma once

#include "platform/printer.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace korrimo::test {

struct PrintedLine {
  int page;
  double x;
  double y;
  QString text;
  bool operator==(const PrintedLine&) const = default;
};

inline void PrintTo(const PrintedLine& l, std::ostream* os) {
  QString text = l.text;
  text.replace('\r', "\\r").replace('\n', "\\n").replace('\f', "\\f");
  *os << "page " << l.page << " (" << l.x << ", " << l.y << ") \"" << text.toStdString() << '"';
}

// How the fake printer measures: every character is as wide as the next.
struct FakePaper {
  QSizeF portrait{12240, 15840};  // US Letter; landscape turns it
  bool widthReadable = true;
  double charWidth = 100;
  double lineHeight = 200;
  // Where the printer cannot print, in the chosen orientation.
  QMarginsF margins;
};

// What was asked of the fake printers of one test.
struct PrintRecord {
  QString fontName;
  double fontSize = 0;
  std::optional<PageOrientation> orientation;
  std::vector<PrintedLine> lines;
  int pages = 0;  // counted from the first line or new page
  int ended = 0;
  // Called as each line is printed, to look at the program meanwhile.
  std::function<void()> onLine;
  // What handing the document over runs into.
  std::optional<PrintTrouble> trouble;
};

class FakePrinter : public Printer {
 public:
  FakePrinter(const FakePaper& paper, PrintRecord& record) : paper_(paper), record_(record) {}

  void SetFontName(const QString& name) override { record_.fontName = name; }
  void SetFontSize(double points) override { record_.fontSize = points; }
  void SetOrientation(PageOrientation o) override { record_.orientation = o; }
  std::optional<double> PrintableWidth() override {
    if (!paper_.widthReadable) return std::nullopt;
    return Area().width();
  }
  double PrintableHeight() override { return Area().height(); }
  double CurrentX() override { return x_; }
  double CurrentY() override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetCurrentY(double y) override { y_ = y; }
  double TextWidth(const QString& text) override { return paper_.charWidth * text.size(); }
  void PrintLine(const QString& text) override {
    if (page_ == 0) StartPage();
    if (record_.onLine) record_.onLine();
    record_.lines.push_back({page_, x_, y_, text});
    x_ = 0;
    y_ += paper_.lineHeight * (1 + text.count(QStringLiteral("\r\n")));
  }
  void NewPage() override {
    if (page_ == 0) StartPage();
    StartPage();
    x_ = 0;
    y_ = 0;
  }
  std::optional<PrintTrouble> EndDocument() override {
    ++record_.ended;
    return record_.trouble;
  }

 private:
  QSizeF Area() const {
    const QSizeF paper = record_.orientation == PageOrientation::Landscape
                             ? paper_.portrait.transposed()
                             : paper_.portrait;
    return paper.shrunkBy(paper_.margins);
  }
  void StartPage() {
    ++page_;
    ++record_.pages;
  }

  FakePaper paper_;
  PrintRecord& record_;
  double x_ = 0;
  double y_ = 0;
  int page_ = 0;
};

}  // namespace korrimo::test
