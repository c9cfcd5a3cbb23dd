#pragma once

#include "contacteditor/print_notes.h"
#include "platform/platform.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace korrimo {

// Prints notes on the default printer without holding up the editor: the
// lines are laid out in slices of about 20 ms (by the platform's clock)
// from the event loop, so the window repaints and takes input meanwhile.
// One print at a time; trouble is told in a message.
class NotesPrinting {
 public:
  explicit NotesPrinting(Platform& platform);

  // Starts printing `notes`; `ended` runs once the print is over (at once
  // when there is no printer or nothing to print). While a print is being
  // laid out, another is refused with the alert sound and `ended` never runs.
  void Start(const QString& notes, PageOrientation orientation, std::function<void()> ended);
  // Lays out the rest of a running print at once and hands it over.
  void Finish();
  bool Running() const { return layout_ != nullptr; }

 private:
  void Slice();
  void End(std::optional<PrintTrouble> trouble);

  Platform& platform_;
  std::unique_ptr<Printer> printer_;
  std::unique_ptr<NotesLayout> layout_;
  std::function<void()> ended_;
  QTimer timer_;
};

}  // namespace korrimo
