#include "contacteditor/notes_printing.h"

#include "dialing/number_filter.h"
#include "store/data_file.h"

namespace korrimo {

namespace {

// How long one slice of the layout may keep events waiting.
constexpr std::uint32_t kSliceMs = 20;

}  // namespace

NotesPrinting::NotesPrinting(Platform& platform) : platform_(platform) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Slice(); });
}

void NotesPrinting::Start(const QString& notes, PageOrientation orientation,
                          std::function<void()> ended) {
  if (Running()) return BeepIt(platform_);
  ended_ = std::move(ended);
  PrinterLookup lookup = platform_.DefaultPrinter();
  if (!lookup.printer) return End(lookup.trouble);
  printer_ = std::move(lookup.printer);
  layout_ = std::make_unique<NotesLayout>(*printer_, notes, orientation);
  if (!layout_->Pending()) return End(layout_->Trouble());
  timer_.start(0);
}

void NotesPrinting::Finish() {
  if (!Running()) return;
  while (layout_->Pending()) layout_->PrintNext();
  End(layout_->Trouble());
}

void NotesPrinting::Slice() {
  const std::uint32_t start = platform_.TickCount();
  while (layout_->Pending() && platform_.TickCount() - start < kSliceMs) layout_->PrintNext();
  if (!layout_->Pending()) End(layout_->Trouble());
}

// The print is over before anyone is told, so that a message box's events
// find no print running.
void NotesPrinting::End(std::optional<PrintTrouble> trouble) {
  timer_.stop();
  layout_.reset();
  printer_.reset();
  std::function<void()> ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended();
  if (trouble) platform_.ShowMessage(kMainTitle, TroubleMessage(*trouble), MessageIcon::Warning);
}

}  // namespace korrimo
