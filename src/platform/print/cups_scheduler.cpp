#include "platform/print/cups_scheduler.h"

#include <QFile>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace korrimo {
namespace {

constexpr int kConnectMs = 3000;
// How long the scheduler may keep silent in the middle of a request.
constexpr double kSilenceSeconds = 3;

// One connection to the scheduler, on which a silence longer than
// kSilenceSeconds fails the request instead of holding up the program.
class Connection {
 public:
  Connection() {
    // A request that wants a password fails: there is nobody to ask on a
    // terminal.
    cupsSetPasswordCB2(NoPassword, nullptr);
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kConnectMs, nullptr);
    if (http_ != nullptr) httpSetTimeout(http_, kSilenceSeconds, GiveUp, &silent_);
  }
  ~Connection() {
    if (http_ != nullptr) httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* get() const { return http_; }
  // Whether a request was given up because the scheduler kept silent.
  bool Silent() const { return silent_; }

 private:
  static const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
  }
  static int GiveUp(http_t*, void* silent) {
    *static_cast<bool*>(silent) = true;
    return 0;
  }

  http_t* http_ = nullptr;
  bool silent_ = false;
};

PrintTrouble NoAnswer() {
  return {PrintTrouble::Kind::NoAnswer, QString::fromUtf8(cupsServer()), {}};
}

QString LastError() { return QString::fromUtf8(cupsLastErrorString()); }

double Millimetres(int hundredths) { return hundredths / 100.0; }

// The paper the queue prints on by default; the locale's usual paper, with
// no margins, for a queue that does not say.
QPageLayout DefaultPaper(http_t* http, cups_dest_t* dest) {
  cups_size_t size{};
  cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
  const bool known = info != nullptr && cupsGetDestMediaDefault(http, dest, info, 0, &size) != 0;
  if (info != nullptr) cupsFreeDestInfo(info);
  if (!known || size.width <= 0 || size.length <= 0) {
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF());
  }
  const QPageSize page(QSizeF(Millimetres(size.width), Millimetres(size.length)),
                       QPageSize::Millimeter);
  const QMarginsF margins(Millimetres(size.left), Millimetres(size.top), Millimetres(size.right),
                          Millimetres(size.bottom));
  return QPageLayout(page, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

QByteArray QueueUri(cups_dest_t* dest) {
  if (const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options)) {
    return uri;
  }
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", dest->name);
  return uri;
}

struct QueueState {
  bool stopped = false;
  // The scheduler's words for the state: the reason an administrator gave
  // for stopping the queue or having it reject jobs, else its state keywords.
  QStringList words;
};

QStringList Strings(ipp_attribute_t* attribute) {
  QStringList strings;
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    strings << QString::fromUtf8(ippGetString(attribute, i, nullptr));
  }
  return strings;
}

QueueState AskState(const Connection& link, const QByteArray& uri) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
  static const char* const kWanted[] = {"printer-state", "printer-state-message",
                                        "printer-state-reasons"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                std::size(kWanted), nullptr, kWanted);
  ipp_t* answer = cupsDoRequest(link.get(), request, "/");
  QueueState state;
  state.stopped = ippGetInteger(ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM), 0) ==
                  IPP_PSTATE_STOPPED;
  state.words = Strings(ippFindAttribute(answer, "printer-state-message", IPP_TAG_TEXT));
  state.words.removeAll(QString());
  if (state.words.isEmpty()) {
    state.words = Strings(ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD));
    state.words.removeAll(QStringLiteral("none"));
  }
  ippDelete(answer);
  return state;
}

}  // namespace

QueueLookup FindDefaultQueue() {
  Connection link;
  if (link.get() == nullptr) return {};
  cups_dest_t* dest = cupsGetNamedDest(link.get(), nullptr, nullptr);
  if (dest == nullptr) {
    if (link.Silent()) return {std::nullopt, NoAnswer()};
    return {};
  }
  PrintQueue queue{QString::fromUtf8(dest->name), QueueUri(dest), DefaultPaper(link.get(), dest)};
  cupsFreeDests(1, dest);
  if (link.Silent()) return {std::nullopt, NoAnswer()};
  return {std::move(queue), std::nullopt};
}

std::optional<PrintTrouble> HandOver(const PrintQueue& queue, const QString& path,
                                     const QString& title) {
  Connection link;
  if (link.get() == nullptr) {
    return PrintTrouble{
        PrintTrouble::Kind::Refused, queue.name, {QString::fromLocal8Bit(std::strerror(errno))}};
  }
  const int job =
      cupsPrintFile2(link.get(), queue.name.toUtf8().constData(),
                     QFile::encodeName(path).constData(), title.toUtf8().constData(), 0, nullptr);
  const QString refusal = LastError();
  if (link.Silent()) return NoAnswer();
  const QueueState state = AskState(link, queue.uri);
  if (job == 0)
    return PrintTrouble{PrintTrouble::Kind::Refused, queue.name,
                        QStringList{refusal} + state.words};
  if (state.stopped) return PrintTrouble{PrintTrouble::Kind::Held, queue.name, state.words};
  return std::nullopt;
}

}  // namespace korrimo
