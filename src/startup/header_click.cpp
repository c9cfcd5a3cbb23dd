#include "startup/header_click.h"

#include "groups/group_style.h"
#include "groups/groups.h"
#include "store/group_files.h"

namespace korrimo {
namespace {

void ApplyStyle(Edit& edit, int column, const GroupStyleRecord& style) {
  edit.ShowHeader(column, {HeaderCaption(style), style.Colour, style.Bold != 0, style.Italic != 0});
}

void PickInto(State& state, Edit& edit, int column) {
  edit.hide();
  ChooseGroup(state, &edit, column);
  edit.show();
  if (state.PickedGroup == -1) {
    state.PickedGroup = 0;
    return;
  }
  state.ColumnGroups[column - 1] = state.PickedGroup;
  state.PickedGroup = 0;
  edit.LoadColumns();
}

}  // namespace

void HeaderClick(State& state, Edit& edit, int column, std::int16_t button) {
  const HeaderView look = edit.HeaderLook(column);
  state.EditedGroupStyle = HeaderStyle(look.caption, look.colour, look.bold, look.italic);
  if (button == 1) {
    EditGroupStyle(state, &edit, edit.ColumnTopLeft(column));
    ApplyStyle(edit, column, state.EditedGroupStyle);
  }
  // Written whatever the button, and also when a dialog was closed unchanged.
  WriteGroupStyle(state.platform, state.DataFolder, state.ColumnGroups[column - 1],
                  state.EditedGroupStyle);
  if (button != 1) PickInto(state, edit, column);
}

}  // namespace korrimo
