#include "groups/groups.h"

#include "groups/group_picker.h"
#include "groups/group_style_dialog.h"

namespace korrimo {

// Both dialogs run their own event loop: the caller goes on with their answer.
std::optional<GroupStyleRecord> EditGroupStyle(Platform& platform, QWidget* parent,
                                               QPoint topLeftPixels,
                                               const GroupStyleRecord& opened) {
  GroupStyleDialog form(opened, platform, parent);
  form.move(topLeftPixels);
  form.exec();
  return form.Accepted();
}

std::optional<int> ChooseGroup(State& state, QWidget* parent, Column column) {
  GroupPicker picker(state, column, parent);
  picker.exec();
  return picker.Picked();
}

}  // namespace korrimo
