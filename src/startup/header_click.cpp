#include "startup/header_click.h"

#include "groups/group_style.h"
#include "groups/groups.h"
#include "store/fatal_error.h"
#include "store/group_files.h"

#include <optional>

namespace korrimo {
namespace {

void ApplyStyle(Edit& edit, int column, const GroupStyleRecord& style) {
  edit.ShowHeader(column, {HeaderCaption(style), style.Colour, style.Bold != 0, style.Italic != 0});
}

void PickInto(State& state, Edit& edit, int column) {
  edit.hide();
  const std::optional<int> picked = ChooseGroup(state, &edit, column);
  edit.show();
  if (!picked) return;
  state.ColumnGroups[column - 1] = *picked;
  edit.LoadColumns();
}

}  // namespace

void HeaderClick(State& state, Edit& edit, int column, std::int16_t button) {
  const HeaderView look = edit.HeaderLook(column);
  GroupStyleRecord style = HeaderStyle(look.caption, look.colour, look.bold, look.italic);
  if (button == 1) {
    // Closed by its close box, the dialog leaves the header's look as it was.
    style =
        EditGroupStyle(state.platform, &edit, edit.ColumnTopLeft(column), style).value_or(style);
    ApplyStyle(edit, column, style);
  }
  // Written whatever the button, and also when a dialog was closed unchanged.
  OrEnd(state.platform, WriteGroupStyle(state.DataFolder, state.ColumnGroups[column - 1], style));
  if (button != 1) PickInto(state, edit, column);
}

}  // namespace korrimo
