#include "dialing/number_filter.h"

#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace korrimo {
namespace {

// The characters of `text` that FilterNumberKey lets through; each refused
// one sounds the alert.
QString Filtered(Platform& platform, const QString& text) {
  QString kept;
  for (const QChar c : text) {
    int key = c.unicode();
    FilterNumberKey(platform, key);
    if (key != 0) kept += QChar(key);
  }
  return kept;
}

// Every way text enters the box passes FilterNumberKey first: typed keys,
// paste keys, the middle-button paste, drops and input methods.
class NumberKeyFilter : public QObject {
 public:
  NumberKeyFilter(QLineEdit* box, Platform& platform)
      : QObject(box), box_(box), platform_(platform) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return KeyPressed(*static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonRelease:
        return MiddleButtonPaste(*static_cast<QMouseEvent*>(event));
      case QEvent::Drop:
        return Dropped(*static_cast<QDropEvent*>(event));
      case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (!input->commitString().isEmpty()) {
          input->setCommitString(Filtered(platform_, input->commitString()),
                                 input->replacementStart(), input->replacementLength());
        }
        return false;
      }
      default:
        return false;
    }
  }

 private:
  bool KeyPressed(const QKeyEvent& key) {
    // Tab moves the focus between boxes; it is no character of the number.
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
    const QString text = key.text();
    if (!text.isEmpty()) {
      const QString kept = Filtered(platform_, text);
      if (kept == text) return false;  // the box types it itself
      Insert(kept);
      return true;
    }
    // Shift+Insert and the Paste key carry no character of their own.
    if (key.matches(QKeySequence::Paste)) {
      Insert(Filtered(platform_, QGuiApplication::clipboard()->text()));
      return true;
    }
    return false;  // arrows, Delete, Home: no character
  }

  bool MiddleButtonPaste(const QMouseEvent& mouse) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (mouse.button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
    box_->deselect();
    Insert(Filtered(platform_, clipboard->text(QClipboard::Selection)));
    return true;
  }

  bool Dropped(QDropEvent& drop) {
    if (!drop.mimeData()->hasText()) return false;
    box_->setCursorPosition(box_->cursorPositionAt(drop.position().toPoint()));
    Insert(Filtered(platform_, drop.mimeData()->text()));
    drop.acceptProposedAction();
    return true;
  }

  // Nothing left to insert leaves the box as it is, its selection too.
  void Insert(const QString& kept) {
    if (!kept.isEmpty()) box_->insert(kept);
  }

  QLineEdit* box_;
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

void BeepIt(Platform& platform) { platform.PlayAlertSound(); }

}  // namespace korrimo
