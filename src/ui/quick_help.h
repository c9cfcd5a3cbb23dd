#pragma once

#include <QString>

#include <span>

class QLabel;

namespace korrimo {

struct HelpEntry {
  const char* key;
  const char* title;
  const char* text;
};

// A window's quick-help panel: shows the entry of the key the mouse passes,
// once per change of key; unknown keys leave the panel as it is.
class QuickHelp {
 public:
  QuickHelp(std::span<const HelpEntry> table, QLabel* title, QLabel* text)
      : table_(table), title_(title), text_(text) {}

  void QHelp(const QString& key);
  const QString& LastHelpKey() const { return lastHelpKey_; }

 private:
  std::span<const HelpEntry> table_;
  QLabel* title_;
  QLabel* text_;
  QString lastHelpKey_;
};

}  // namespace korrimo
