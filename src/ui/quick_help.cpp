/*
 * Looks up a hover key in the table and fills the title and text labels, turning CRLF into plain
 * line breaks.
 */
#include "ui/quick_help.h"

#include <QLabel>

namespace korrimo {

void QuickHelp::QHelp(const QString& key) {
  if (key == lastHelpKey_) return;
  lastHelpKey_ = key;
  for (const HelpEntry& entry : table_) {
    if (key == entry.key) {
      title_->setText(entry.title);
      text_->setText(QString(entry.text).replace("\r\n", "\n"));
      return;
    }
  }
}

}  // namespace korrimo
