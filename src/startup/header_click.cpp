#include "startup/header_click.h"

#include "groups/group_style.h"
#include "groups/groups.h"
#include "store/fatal_error.h"
#include "store/group_files.h"

#include <optional>

namespace korrimo {
namespace {

void ApplyStyle(MainWindow& mainWindow, Column column, const GroupStyleRecord& style) {
  mainWindow.ShowHeader(column,
                        {HeaderCaption(style), style.Colour, style.Bold != 0, style.Italic != 0});
}

void PickInto(State& state, MainWindow& mainWindow, Column column) {
  mainWindow.hide();
  const std::optional<int> picked = ChooseGroup(state, &mainWindow, column);
  mainWindow.show();
  if (!picked) return;
  column.Of(state.ColumnGroups) = *picked;
  mainWindow.LoadColumns();
}

}  // namespace

void HeaderClick(State& state, MainWindow& mainWindow, Column column, Qt::MouseButton button) {
  const HeaderView look = mainWindow.HeaderLook(column);
  GroupStyleRecord style = HeaderStyle(look.caption, look.colour, look.bold, look.italic);
  const bool names = button == Qt::LeftButton;
  if (names) {
    // Closed by its close box, the dialog leaves the header's look as it was.
    style = EditGroupStyle(state.platform, &mainWindow, mainWindow.ColumnTopLeft(column), style)
                .value_or(style);
    ApplyStyle(mainWindow, column, style);
  }
  // Written whatever the button, and also when a dialog was closed unchanged.
  OrEnd(state.platform, WriteGroupStyle(state.DataFolder, column.Of(state.ColumnGroups), style));
  if (!names) PickInto(state, mainWindow, column);
}

}  // namespace korrimo
