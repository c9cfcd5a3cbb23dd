#pragma once

#include "contacteditor/fields.h"
#include "platform/platform.h"
#include "store/records.h"
#include "ui/twips.h"

#include <QDialog>

namespace korrimo {

class ColourGrid;

// The dialog that edits one additional entry. "OK" (or Enter in the e-mail
// box) accepts and leaves the edited entry in Result(); Escape and the close
// box reject and store nothing.
class EntryEditor : public QDialog {
  Q_OBJECT

 public:
  // `shownColour` is the colour the entry's label shows.
  EntryEditor(Platform& platform, const Twips& twips, const ContactEntry& entry,
              std::int32_t shownColour, QWidget* parent);

  const ContactEntry& Result() const { return result_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(Platform& platform);
  bool KeyReleased(QObject* watched, int key);
  void Ok();

  Twips twips_;
  ContactEntry result_;
  Fields fields_{};
  ColourGrid* colours_ = nullptr;
};

}  // namespace korrimo
