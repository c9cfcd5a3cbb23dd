// Prints notes through the real printer class to a private CUPS scheduler
// whose default queue writes PDF, and reads the PDF back; and to queues and
// schedulers that do not print.
#include "contacteditor/print_notes.h"
#include "platform/x11/real_platform.h"
#include "support/fake_printer.h"
#include "support/printers.h"
#include "support/temp_folder.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QRectF>
#include <QThread>
#include <QXmlStreamReader>

#include <cups/cups.h>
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

// The printing system the program's libcups asks from now on: the
// scheduler at `server`, with no personal or inherited choice of printer.
void UseScheduler(const QString& server, const QString& home) {
  qputenv("CUPS_SERVER", server.toLocal8Bit());
  qputenv("HOME", home.toLocal8Bit());
  qunsetenv("PRINTER");
  qunsetenv("LPDEST");
  cupsSetServer(nullptr);  // libcups read CUPS_SERVER once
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
    // The clients here (lpadmin, lpstat, the program) ask this scheduler.
    UseScheduler(root.file("sock"), root.file("home"));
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
  std::optional<double> PrintableWidth() override { return width = real_.PrintableWidth(); }
  double PrintableHeight() override { return height = real_.PrintableHeight(); }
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
  std::optional<PrintTrouble> EndDocument() override { return real_.EndDocument(); }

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
  // The last line on a page of its own.
  return notes + "\n\n\fThe end";
}

// The printable area of the test printer's A4 in points: in landscape the
// sheet's bottom margin is on the left.
QRectF Printable(PageOrientation o) {
  return o == PageOrientation::Portrait ? QRectF(18, 36, 595 - 36, 842 - 72)
                                        : QRectF(36, 18, 842 - 72, 595 - 36);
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
    PrinterLookup lookup = platform.DefaultPrinter();
    ASSERT_NE(lookup.printer, nullptr);
    Recording recording(*lookup.printer);
    EXPECT_EQ(PrintNotes(recording, Notes(), o), std::nullopt);
    lookup.printer.reset();
    const QString pdf = cups.FinishedJob(++job);
    ASSERT_FALSE(pdf.isEmpty()) << cups.root.read("log/error_log").toStdString();

    // A4 in the chosen orientation; the routine was told the size of its
    // printable area.
    const Paper paper = Read(pdf, o);
    const QSizeF a4 = o == PageOrientation::Portrait ? QSizeF(595, 842) : QSizeF(842, 595);
    const QRectF printable = Printable(o);
    ASSERT_TRUE(recording.width.has_value());
    EXPECT_NEAR(*recording.width / 20, printable.width(), 1);
    EXPECT_NEAR(recording.height / 20, printable.height(), 1);
    ASSERT_EQ(int(paper.pages.size()), recording.page);
    EXPECT_GT(recording.page, 2);
    for (const QSizeF& page : paper.pages) EXPECT_EQ(page, a4);

    // Every visible line on its page, in order, 1000 twips (50 pt) in from
    // the printable area's left and as far down as the routine placed it.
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
    EXPECT_EQ(paper.lines.back().text, "The end");
    EXPECT_EQ(paper.lines.back().page, recording.page);
  }
}

// What the program is told when it prints on the default queue after
// `command` has been run on it with the reason `why`, and the queue's jobs
// not yet completed.
struct Told {
  std::optional<PrintTrouble> trouble;
  QString pending;
};

Told PrintAfter(const QString& command, const QString& why) {
  PrivateCups cups;
  const QString problem = cups.Start();
  if (!problem.isEmpty()) {
    ADD_FAILURE() << problem.toStdString();
    return {};
  }
  const Ran ran = Run(command, {"-r", why, "Notes"});
  EXPECT_EQ(ran.code, 0) << ran.err.toStdString();
  RealPlatform platform;
  PrinterLookup lookup = platform.DefaultPrinter();
  if (lookup.printer == nullptr) {
    ADD_FAILURE() << "no default printer";
    return {};
  }
  Told told{PrintNotes(*lookup.printer, Notes(), PageOrientation::Portrait), {}};
  told.pending = Run("/usr/bin/lpstat", {"-o", "Notes"}).out;
  return told;
}

TEST(RealPrinter, AQueueThatRejectsJobsIsToldWithTheSchedulersWords) {
  if (::geteuid() != 0) GTEST_SKIP() << "the private CUPS scheduler needs root";
  const Told told = PrintAfter("/usr/sbin/cupsreject", "Out of paper today");
  ASSERT_TRUE(told.trouble.has_value());
  EXPECT_EQ(told.trouble->kind, PrintTrouble::Kind::Refused);
  EXPECT_EQ(told.trouble->where, "Notes");
  // The scheduler's answer to the job, then the administrator's reason.
  ASSERT_EQ(told.trouble->reasons.size(), 2);
  EXPECT_TRUE(told.trouble->reasons[0].contains("not accepting jobs"))
      << told.trouble->reasons[0].toStdString();
  EXPECT_EQ(told.trouble->reasons[1], "Out of paper today");
  EXPECT_TRUE(TroubleMessage(*told.trouble).contains("Out of paper today"));
  EXPECT_EQ(told.pending, "");
}

TEST(RealPrinter, AStoppedQueueKeepsTheDocumentAndThatIsTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "the private CUPS scheduler needs root";
  const Told told = PrintAfter("/usr/sbin/cupsdisable", "Paused for maintenance");
  const PrintTrouble held{PrintTrouble::Kind::Held, "Notes", {"Paused for maintenance"}};
  EXPECT_EQ(told.trouble, held);
  EXPECT_TRUE(told.pending.startsWith("Notes-1 ")) << told.pending.toStdString();
}

TEST(Scheduler, OneThatNeverAnswersIsGivenUpWithinSecondsAndThatIsTold) {
  // It takes the connection and keeps silent: nothing here accepts or
  // reads, the system's listening queue does.
  test::TempFolder folder;
  QLocalServer silent;
  ASSERT_TRUE(silent.listen(folder.file("cups.sock")));
  UseScheduler(folder.file("cups.sock"), folder.path());
  RealPlatform platform;
  QElapsedTimer clock;
  clock.start();
  const PrinterLookup lookup = platform.DefaultPrinter();
  // Well below the two minutes libcups waits by itself, well above the few
  // seconds given.
  EXPECT_LT(clock.elapsed(), 30000);
  EXPECT_EQ(lookup.printer, nullptr);
  const PrintTrouble noAnswer{PrintTrouble::Kind::NoAnswer, folder.file("cups.sock"), {}};
  EXPECT_EQ(lookup.trouble, noAnswer);
}

TEST(Scheduler, WithoutOneThereIsNoPrinterAndNothingToTell) {
  test::TempFolder folder;
  UseScheduler(folder.file("nobody.sock"), folder.path());
  RealPlatform platform;
  const PrinterLookup lookup = platform.DefaultPrinter();
  EXPECT_EQ(lookup.printer, nullptr);
  EXPECT_EQ(lookup.trouble, std::nullopt);
}

}  // namespace
}  // namespace korrimo
