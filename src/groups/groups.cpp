#include "groups/groups.h"

#include "groups/group_name_form.h"
#include "groups/pick_group.h"

namespace korrimo {

// Both dialogs run their own event loop: the caller goes on with their answer.
std::optional<GroupStyleRecord> EditGroupStyle(Platform& platform, QWidget* parent,
                                               QPoint topLeftPixels,
                                               const GroupStyleRecord& opened) {
  GroupNameForm form(opened, platform, parent);
  form.move(topLeftPixels);
  form.exec();
  return form.Accepted();
}

std::optional<int> ChooseGroup(State& state, QWidget* parent, Column column) {
  PickGroup picker(state, column, parent);
  picker.exec();
  return picker.Picked();
}

}  // namespace korrimo
