#pragma once

#include "store/folders.h"
#include "ui/quick_help.h"

#include <QByteArray>

#include <array>
#include <span>

namespace korrimo {

// The Options dialog's quick-help entries. The data-location text names
// this computer's own data folders, so the table is made when the dialog
// opens.
class OptionsHelp {
 public:
  explicit OptionsHelp(const Folders& folders);
  OptionsHelp(const OptionsHelp&) = delete;
  OptionsHelp& operator=(const OptionsHelp&) = delete;

  std::span<const HelpEntry> Table() const { return entries_; }

 private:
  QByteArray dataLocationText_;
  std::array<HelpEntry, 7> entries_;
};

}  // namespace korrimo
