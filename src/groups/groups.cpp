#include "groups/groups.h"

#include "groups/group_name_form.h"
#include "groups/pick_group.h"

namespace korrimo {

void EditGroupStyle(State& state, QWidget* parent, QPoint topLeftPixels) {
  GroupNameForm form(state.EditedGroupStyle, state.platform, parent);
  form.move(topLeftPixels);
  form.exec();
}

void ChooseGroup(State& state, QWidget* parent, int column) {
  state.PickColumn = column;
  state.PickedGroup = std::int16_t(state.ColumnGroups.at(column - 1));
  PickGroup picker(state, parent);
  picker.exec();
}

}  // namespace korrimo
