#include "dialing/number_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace korrimo {
namespace {

// Runs the filter on each typed character before the box sees it.
class NumberKeyFilter : public QObject {
 public:
  NumberKeyFilter(QLineEdit* box, Platform& platform) : QObject(box), platform_(platform) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Tab moves the focus between boxes; it is no character of the number.
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) return false;
    const QString text = keyEvent->text();
    if (text.isEmpty()) return false;  // arrows, Delete, Home: no character
    int key = text[0].unicode();
    FilterNumberKey(platform_, key);
    return key == 0;
  }

 private:
  Platform& platform_;
};

}  // namespace

void FilterNumberKey(Platform& platform, int& keyAscii) {
  if (keyAscii == 8 || keyAscii == 13) return;
  if (keyAscii > 0 && keyAscii < 128 &&
      QStringLiteral(",1234567890- )(").contains(QChar(keyAscii))) {
    return;
  }
  keyAscii = 0;
  BeepIt(platform);
}

void InstallNumberFilter(QLineEdit* box, Platform& platform) {
  box->installEventFilter(new NumberKeyFilter(box, platform));
  // Pasting through the menu would bypass the key filter.
  box->setContextMenuPolicy(Qt::NoContextMenu);
}

QString CleanNumber(const QString& number) {
  QString cleaned;
  for (QChar c : number.trimmed()) {
    if (c.isDigit() && c.unicode() < 128) cleaned += c;
    if (c == ',') cleaned += c;
  }
  return cleaned;
}

void BeepIt(Platform& platform) { platform.PlayAlertSound(); }

}  // namespace korrimo
