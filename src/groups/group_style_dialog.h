#pragma once

#include "platform/platform.h"
#include "store/records.h"
#include "ui/twips.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korrimo {

class ColourGrid;

// The small dialog that edits one group's name and header style. It starts
// from `opened` and answers on OK only: there is no cancel, Escape does
// nothing, and the close box gives no answer. Its title bar is empty.
class GroupStyleDialog : public QDialog {
 public:
  GroupStyleDialog(const GroupStyleRecord& opened, Platform& platform, QWidget* parent = nullptr);

  // OK: the button, or Enter released anywhere in the dialog.
  void Ok();
  // The style accepted with OK; none while the dialog was not accepted.
  std::optional<GroupStyleRecord> Accepted() const { return accepted_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout(const Twips& twips);
  void Load();
  bool ButtonReleased(QObject* watched, QEvent* event);

  GroupStyleRecord opened_;
  std::optional<GroupStyleRecord> accepted_;
  Platform& platform_;
  bool passingRelease_ = false;
  QLineEdit* nameBox_ = nullptr;
  QCheckBox* boldCheck_ = nullptr;
  QCheckBox* italicCheck_ = nullptr;
  QLabel* colourLabel_ = nullptr;
  ColourGrid* colours_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QWidget* holdfocus_ = nullptr;
};

}  // namespace korrimo
