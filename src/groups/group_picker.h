#pragma once

#include "groups/picker_rules.h"
#include "store/state.h"
#include "ui/twips.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace korrimo {

class DragTracker;

// The picker of all 100 groups for `column`. A click on a
// group that no other column shows chooses it and closes; closing otherwise
// chooses nothing. Dragging a group onto a free, nameless one moves it
// there at once. Indexed controls are named "hotkey(0)", "Item(0)",
// "Pointer(0)" and so on.
class GroupPicker : public QDialog {
 public:
  GroupPicker(State& state, Column column, QWidget* parent = nullptr);

  // The group the user chose, if any.
  std::optional<int> Picked() const { return picked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void Load();
  void ShowItem(int group);
  void PlacePointers();
  void Hover(int group);
  bool IsTaken(int group) const;
  int ItemIndex(const QObject* widget) const;
  bool StartDrag(QWidget* source);
  void Clicked(QWidget* source);
  void Dropped(QWidget* source, QWidget* target);

  State& state_;
  Twips twips_;
  Column column_;
  std::optional<int> picked_;
  std::array<PickerItem, kGroupCount> shown_;  // each item's own look
  std::array<int, 2> taken_{};
  int hoverItem_ = -1;

  std::array<QLabel*, kGroupCount> keyLabels_{};
  std::array<QLabel*, kGroupCount> item_{};
  std::array<QLabel*, 3> pointer_{};
  QLabel* helpLabel_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
  QWidget* holdfocus_ = nullptr;
  DragTracker* tracker_ = nullptr;
};

}  // namespace korrimo
