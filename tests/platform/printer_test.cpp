// Prints notes through the real printer class to a private CUPS scheduler
// whose default queue writes PDF, and reads the PDF back.
#include "contacteditor/print_notes.h"
#include "platform/x11/real_platform.h"
#include "support/fake_printer.h"
#include "support/temp_folder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace korrimo {
namespace {

using test::PrintedLine;

struct Ran {
  int code = -1;
  QString out;
  QString err;
};

Ran Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(60000);
  const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {code, QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

// Waits for `condition` with a generous bound, for a loaded machine.
bool WaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(120000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
  return true;
}

// A PDF "printer" on A4 with a printable area 18 pt in from the sides and
// 36 pt from top and bottom. CUPS passes the PDF on to the file unchanged
// but for turning landscape pages onto the portrait sheet, as paper does.
constexpr char kPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KORRIMO.PPD"
*Manufacturer: "Korrimo"
*Product: "(Test PDF)"
*ModelName: "Korrimo test PDF"
*ShortNickName: "Korrimo test PDF"
*NickName: "Korrimo test PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// A scheduler of our own: its configuration, spool, logs, socket and output
// all stay in one temporary folder.
class PrivateCups {
 public:
  PrivateCups() {
    const QString d = root.path();
    ::chmod(qPrintable(d), 0755);  // the filters run as the spool user
    for (const char* sub : {"spool/tmp", "cache", "state", "log", "out", "home"}) {
      QDir(d).mkpath(sub);
    }
    root.write("cups-files.conf", QStringLiteral("ServerRoot %1\nRequestRoot %1spool\n"
                                                 "TempDir %1spool/tmp\nCacheDir %1cache\n"
                                                 "StateDir %1state\nServerBin /usr/lib/cups\n"
                                                 "DataDir /usr/share/cups\n"
                                                 "AccessLog %1log/access_log\n"
                                                 "ErrorLog %1log/error_log\n"
                                                 "PageLog %1log/page_log\nPrintcap %1printcap\n"
                                                 "SystemGroup root\nFileDevice Yes\n")
                                      .arg(d)
                                      .toUtf8());
    root.write("cupsd.conf", QStringLiteral("Listen %1sock\nLogLevel info\nBrowsing No\n"
                                            "WebInterface No\nDefaultAuthType None\n"
                                            "<Location />\nOrder allow,deny\nAllow all\n"
                                            "</Location>\n<Policy default>\n<Limit All>\n"
                                            "Order deny,allow\n</Limit>\n</Policy>\n")
                                 .arg(d)
                                 .toUtf8());
    root.write("notes.ppd", kPpd);
    // The clients here (lpadmin, lpstat, Qt's print support) ask this
    // scheduler, and no personal or inherited choice of printer interferes.
    qputenv("CUPS_SERVER", root.file("sock").toLocal8Bit());
    qputenv("HOME", root.file("home").toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    cupsd.start("/usr/sbin/cupsd",
                {"-f", "-c", root.file("cupsd.conf"), "-s", root.file("cups-files.conf")});
  }

  ~PrivateCups() {
    cupsd.terminate();
    if (!cupsd.waitForFinished(30000)) cupsd.kill();
    cupsd.waitForFinished(30000);
  }

  // Sets up the queue "Notes", writing each job to out/job.pdf, as the
  // default; what went wrong, or nothing.
  QString Start() {
    if (!cupsd.waitForStarted(30000)) return "cupsd did not start";
    if (!WaitFor([] { return Run("/usr/bin/lpstat", {"-r"}).code == 0; })) {
      return "the scheduler did not answer";
    }
    for (const QStringList& args :
         {QStringList{"-p", "Notes", "-v", "file://" + root.file("out/job.pdf"), "-P",
                      root.file("notes.ppd"), "-E"},
          QStringList{"-d", "Notes"}}) {
      // A scheduler that has just begun to answer may still drop a request;
      // these are the same when repeated.
      Ran ran;
      if (!WaitFor([&] { return (ran = Run("/usr/sbin/lpadmin", args)).code == 0; })) {
        return "lpadmin " + args.join(' ') + ": " + ran.err;
      }
    }
    return {};
  }

  // The PDF of job number `job`, once the scheduler has completed it.
  QString FinishedJob(int job) {
    const QString id = QStringLiteral("Notes-%1 ").arg(job);
    const bool done = WaitFor([&] {
      return Run("/usr/bin/lpstat", {"-W", "completed", "-o", "Notes"}).out.contains(id) &&
             !Run("/usr/bin/lpstat", {"-o", "Notes"}).out.contains(id);
    });
    if (!done) return {};
    const QString copy = root.file(QStringLiteral("job%1.pdf").arg(job));
    QFile::copy(root.file("out/job.pdf"), copy);
    return copy;
  }

  test::TempFolder root;
  QProcess cupsd;
};

// Passes every request on to the real printer and keeps each line with its
// page, as the fake printer does, so the paper can be held against it.
class Recording : public Printer {
 public:
  explicit Recording(Printer& real) : real_(real) {}
  void SetFontName(const QString& name) override { real_.SetFontName(name); }
  void SetFontSize(double points) override { real_.SetFontSize(points); }
  void SetOrientation(PageOrientation o) override { real_.SetOrientation(o); }
  std::optional<double> PaperWidth() override { return width = real_.PaperWidth(); }
  double PaperHeight() override { return height = real_.PaperHeight(); }
  double CurrentX() override { return real_.CurrentX(); }
  double CurrentY() override { return real_.CurrentY(); }
  void SetCurrentX(double x) override { real_.SetCurrentX(x); }
  void SetCurrentY(double y) override { real_.SetCurrentY(y); }
  double TextWidth(const QString& text) override { return real_.TextWidth(text); }
  void PrintLine(const QString& text) override {
    lines.push_back({page, real_.CurrentX(), real_.CurrentY(), text});
    real_.PrintLine(text);
  }
  void NewPage() override {
    ++page;
    real_.NewPage();
  }
  void EndDocument() override { real_.EndDocument(); }

  std::optional<double> width;
  double height = 0;
  int page = 1;
  std::vector<PrintedLine> lines;

 private:
  Printer& real_;
};

// One line of text as it stands on the paper, in points from the top-left
// corner of the page in the orientation it was printed in.
struct PaperLine {
  int page;
  double left;
  double top;
  QString text;
};

struct Paper {
  std::vector<QSizeF> pages;
  std::vector<PaperLine> lines;
};

// Reads `pdftotext -bbox`. A landscape page arrives turned a quarter to the
// left onto the portrait sheet; its words are turned back.
Paper Read(const QString& pdf, PageOrientation orientation) {
  QXmlStreamReader xml(Run("/usr/bin/pdftotext", {"-bbox", pdf, "-"}).out);
  Paper paper;
  struct Word {
    double left, top;
    QString text;
  };
  std::vector<Word> words;
  const auto flush = [&] {
    // The words of one line share their top exactly.
    std::ranges::sort(words, [](const Word& a, const Word& b) {
      return std::tie(a.top, a.left) < std::tie(b.top, b.left);
    });
    for (const Word& w : words) {
      const int page = int(paper.pages.size());
      if (!paper.lines.empty() && paper.lines.back().page == page &&
          std::abs(paper.lines.back().top - w.top) <= 2) {
        paper.lines.back().text += ' ' + w.text;
      } else {
        paper.lines.push_back({page, w.left, w.top, w.text});
      }
    }
    words.clear();
  };
  QSizeF sheet;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto at = [&](const char* name) { return xml.attributes().value(name).toDouble(); };
    if (xml.name() == u"page") {
      flush();
      sheet = {at("width"), at("height")};
      paper.pages.push_back(orientation == PageOrientation::Landscape ? sheet.transposed() : sheet);
    } else if (xml.name() == u"word") {
      const bool turned = orientation == PageOrientation::Landscape;
      const double left = turned ? sheet.height() - at("yMax") : at("xMin");
      const double top = turned ? at("xMin") : at("yMin");
      words.push_back({left, top, xml.readElementText()});
    }
  }
  flush();
  return paper;
}

QString Visible(QString text) {
  text.remove('\r').remove('\n');
  return text.simplified();
}

QString Notes() {
  QString notes;
  for (int n = 1; n <= 30; ++n) notes += QStringLiteral("Line %1 of the notes\n").arg(n);
  for (int n = 1; n <= 60; ++n) notes += QStringLiteral("word%1 ").arg(n);
  return notes + "\n\nThe end";
}

TEST(RealPrinter, PrintsOnTheDefaultQueueWhereTheRoutinePutTheLines) {
  if (::geteuid() != 0) GTEST_SKIP() << "the private CUPS scheduler needs root";
  PrivateCups cups;
  const QString problem = cups.Start();
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString() << "\n"
                                 << cups.root.read("log/error_log").toStdString();

  RealPlatform platform;
  int job = 0;
  for (PageOrientation o : {PageOrientation::Portrait, PageOrientation::Landscape}) {
    SCOPED_TRACE(o == PageOrientation::Portrait ? "portrait" : "landscape");
    std::unique_ptr<Printer> printer = platform.DefaultPrinter();
    ASSERT_NE(printer, nullptr);
    Recording recording(*printer);
    PrintNotes(recording, Notes(), o);
    printer.reset();
    const QString pdf = cups.FinishedJob(++job);
    ASSERT_FALSE(pdf.isEmpty()) << cups.root.read("log/error_log").toStdString();

    // A4 in the chosen orientation, as the routine was told.
    const Paper paper = Read(pdf, o);
    const QSizeF a4 = o == PageOrientation::Portrait ? QSizeF(595, 842) : QSizeF(842, 595);
    ASSERT_TRUE(recording.width.has_value());
    EXPECT_NEAR(*recording.width / 20, a4.width(), 1);
    EXPECT_NEAR(recording.height / 20, a4.height(), 1);
    ASSERT_EQ(int(paper.pages.size()), recording.page);
    EXPECT_GT(recording.page, 1);
    for (const QSizeF& page : paper.pages) EXPECT_EQ(page, a4);

    // Every visible line on its page, in order, 1000 twips (50 pt) in from
    // the printable area's left and as far down as the routine placed it.
    QPrinter qt(QPrinterInfo::defaultPrinter());
    qt.setPageOrientation(o == PageOrientation::Portrait ? QPageLayout::Portrait
                                                         : QPageLayout::Landscape);
    const QRectF printable = qt.pageLayout().paintRect(QPageLayout::Point);
    // The printer moves down one line height for a line and one more for
    // each CR LF pair it carries.
    std::vector<double> steps;
    for (std::size_t i = 1; i < recording.lines.size(); ++i) {
      const PrintedLine& before = recording.lines[i - 1];
      if (recording.lines[i].page != before.page) continue;
      steps.push_back((recording.lines[i].y - before.y) / (1 + before.text.count("\r\n")));
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_GT(steps.front(), 240);  // 12 points
    EXPECT_LT(steps.front(), 400);
    for (double step : steps) EXPECT_NEAR(step, steps.front(), 1);
    std::vector<PrintedLine> visible;
    for (const PrintedLine& line : recording.lines) {
      if (!Visible(line.text).isEmpty()) visible.push_back(line);
    }
    ASSERT_EQ(paper.lines.size(), visible.size());
    for (std::size_t i = 0; i < visible.size(); ++i) {
      const PaperLine& got = paper.lines[i];
      SCOPED_TRACE(got.text.toStdString());
      EXPECT_EQ(got.page, visible[i].page);
      EXPECT_EQ(got.text, Visible(visible[i].text));
      EXPECT_NEAR(got.left, printable.left() + 50, 1.5);
      EXPECT_NEAR(got.top, printable.top() + visible[i].y / 20, 2);
    }
  }
}

}  // namespace
}  // namespace korrimo
