/*
 * A modal tool window listing every group with its number, with three pointing hands at the groups
 * that state.ColumnGroups assigns to the three columns; the user picks a group for `column_` with
 * a click or moves a group into a free one by drag and drop. Load reads all group styles, builds
 * the shown items through PickerItems, places the hands and works out the taken groups; it fills
 * labels that BuildLayout creates, so it runs after it. Mouse events on the labels come through
 * eventFilter to a DragTracker, which calls back StartDrag, Dropped or Clicked. A drop holds the
 * data set's lock and claims every slot of both group files before MovePickedGroup runs.
 */
#include "groups/group_picker.h"

#include "dialing/number_filter.h"
#include "groups/pointing_hand.h"
#include "store/data_file.h"
#include "store/data_set_lock.h"
#include "store/fatal_error.h"
#include "store/group_files.h"
#include "store/slot_lock.h"
#include "ui/colour.h"
#include "ui/drag_tracker.h"
#include "ui/twips_layout.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <numeric>
#include <optional>

namespace korrimo {
namespace {

// Example: Indexed("Item", 3) gives "Item(3)".
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Reads the group's style record from the file itself, so a name given by another copy since Load
// counts; a name of blanks alone counts as none.
bool NamedInFile(State& state, int group) {
  const int groups[] = {group};
  return !OrEnd(state.platform, ReadGroupStyles(state.DataFolder, groups))
              .front()
              .Name.trimmed()
              .isEmpty();
}

// Italic defaults to false, so a caller that sets only bold also clears italic.
void SetBold(QWidget* widget, bool bold, bool italic = false) {
  QFont font = widget->font();
  font.setBold(bold);
  font.setItalic(italic);
  widget->setFont(font);
}

}  // namespace

GroupPicker::GroupPicker(State& state, Column column, QWidget* parent)
    : QDialog(parent),
      state_(state),
      twips_(state.platform.TwipsPerPixelX(), state.platform.TwipsPerPixelY()),
      column_(column) {
  setObjectName("PickGroup");
  setModal(true);
  // A utility window: not shown in the task bar.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QApplication::windowIcon());
  setFixedSize(twips_.X(11892), twips_.Y(8088));
  BuildLayout();
  // The first callback returns the source to let a drag begin or null to refuse it; the click
  // callback ignores its number argument.
  tracker_ =
      new DragTracker(this, twips_, state_.drag,
                      {[this](QWidget* source) { return StartDrag(source) ? source : nullptr; },
                       [this](QWidget* source, QWidget* target) { Dropped(source, target); },
                       [this](QWidget* source, std::int16_t) { Clicked(source); }});
  // Closing leaves picked_ empty, so nothing is picked.
  connect(cancelBtn_, &QPushButton::clicked, this, [this] {
    holdfocus_->setFocus();
    reject();
  });
  // Load comes last, once the labels and the tracker exist.
  Load();
}

void GroupPicker::BuildLayout() {
  setFont(WindowFont());
  const TwipsLayout layout(twips_);
  for (int g = 0; g < kGroupCount; ++g) {
    keyLabels_[g] =
        layout.BoxLabel(this, Indexed("hotkey", g), NumberPlace(g), QString::number(g + 1));
    keyLabels_[g]->setAlignment(Qt::AlignCenter);
    SetBold(keyLabels_[g], true);
    SetLabelColours(keyLabels_[g], kWhite);
    item_[g] = layout.BoxLabel(this, Indexed("Item", g), ItemPlace(g));
    item_[g]->setCursor(Qt::PointingHandCursor);
    for (QLabel* label : {keyLabels_[g], item_[g]}) {
      label->setMouseTracking(true);
      label->installEventFilter(this);
    }
  }
  for (int k = 0; k < 3; ++k) {
    // All three hands start on the first group's place; PlacePointers moves them in Load.
    const QRect place = PointerPlace(0);
    pointer_[k] = layout.Label(this, Indexed("Pointer", k), place);
    pointer_[k]->setPixmap(PointingHand(pointer_[k]->size(), k + 1));
    // The items under the hand keep their clicks and drops.
    pointer_[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  helpLabel_ = layout.BoxLabel(this, "Helplabel", {72, 7668, 8724, 264});
  SetLabelColours(helpLabel_, kHelpPanelColour);
  cancelBtn_ = layout.Button(this, "CancelBtn", "Close", {8928, 7596, 2892, 408});
  // At negative twips, outside the window: out of sight, yet able to take the focus.
  holdfocus_ = layout.Holdfocus(this, {-1200, -1200, 120, 120});
}

void GroupPicker::Load() {
  // Forgetting the hovered item makes the next mouse move redraw the help and highlight even over
  // the same item.
  hoverItem_ = -1;
  setWindowTitle(PickerCaption(column_));
  // Each Load puts the picker over the parent's top-left corner.
  if (parentWidget() != nullptr) move(parentWidget()->pos());
  std::array<int, kGroupCount> all;
  std::iota(all.begin(), all.end(), 0);
  const std::vector<GroupStyleRecord> styles =
      OrEnd(state_.platform, ReadGroupStyles(state_.DataFolder, all));
  // The fixed-extent span needs ReadGroupStyles to return one record for each of the kGroupCount
  // groups asked for.
  shown_ = PickerItems(std::span<const GroupStyleRecord, kGroupCount>(styles.data(), kGroupCount),
                       state_.ColumnGroups);
  for (int g = 0; g < kGroupCount; ++g) ShowItem(g);
  PlacePointers();
  taken_ = TakenGroups(state_.ColumnGroups, column_);
  // Cleared so that a Load after a refused drop keeps no earlier pick.
  picked_.reset();
}

void GroupPicker::ShowItem(int group) {
  const PickerItem& look = shown_[group];
  item_[group]->setText(look.text);
  SetBold(item_[group], look.bold, look.italic);
  SetLabelColours(item_[group], look.colour);
}

void GroupPicker::PlacePointers() {
  for (int k = 0; k < 3; ++k) {
    const QRect place = PointerPlace(state_.ColumnGroups[k]);
    pointer_[k]->move(twips_.X(place.x()), twips_.Y(place.y()));
    pointer_[k]->raise();
  }
}

bool GroupPicker::IsTaken(int group) const {
  return std::ranges::find(taken_, group) != taken_.end();
}

int GroupPicker::ItemIndex(const QObject* widget) const {
  const auto* found = std::ranges::find(item_, widget);
  return found == item_.end() ? -1 : int(found - item_.begin());
}

void GroupPicker::Hover(int group) {
  // Further moves over the same item change nothing.
  if (hoverItem_ == group) return;
  helpLabel_->setText(PickerHelp(shown_[group].text, IsTaken(group)));
  // The item left behind gets its own look back before another is highlighted.
  if (hoverItem_ >= 0) ShowItem(hoverItem_);
  hoverItem_ = group;
  // A taken group gets its help text but no highlight.
  if (!IsTaken(group)) SetSelectionColours(item_[group]);
}

bool GroupPicker::StartDrag(QWidget* source) {
  const int group = ItemIndex(source);
  // An item without text starts no drag.
  if (group < 0 || shown_[group].text.isEmpty()) return false;
  state_.drag.source = DragSource::PickerGroup(group);
  return true;
}

void GroupPicker::Clicked(QWidget* source) {
  const int group = ItemIndex(source);
  // A click on a taken group does nothing, with no alert.
  if (group < 0 || IsTaken(group)) return;
  picked_ = group;
  accept();
}

void GroupPicker::Dropped(QWidget* source, QWidget* target) {
  const int from = ItemIndex(source);
  const int to = ItemIndex(target);
  // -1 stands for a widget that is no item, such as a number label.
  if (from < 0 || to < 0 || from == to) return;
  // Only a free group can take another: one without a name, contacts or notes.
  if (!shown_[to].text.isEmpty()) {
    BeepIt(state_.platform);
    return;
  }
  const std::optional<DataSetLock> lock =
      OrEnd(state_.platform, TakeDataSetForChange(state_.platform, state_.DataFolder));
  if (!lock) {
    BeepIt(state_.platform);
    return;
  }
  // Another copy may have named the free group since the picker was loaded,
  // or have a contact of either group open in its editor: then the picker
  // shows the groups as they are now, and nothing moves.
  const SlotClaim fromClaim(GroupFilePath(state_.DataFolder, from), 0, kSlotCount);
  const SlotClaim toClaim(GroupFilePath(state_.DataFolder, to), 0, kSlotCount);
  // The claims and the lock are released when they go out of scope at return. Load rereads the
  // files, so a group named meanwhile shows up.
  if (!fromClaim.AllHeld() || !toClaim.AllHeld() || NamedInFile(state_, to)) {
    BeepIt(state_.platform);
    Load();
    return;
  }
  if (!MovePickedGroup(state_, from, to)) {
    // Nothing on the screen tells a nameless group that holds something from
    // a free one.
    BeepIt(state_.platform);
    state_.platform.ShowMessage(kMainTitle, NotFreeMessage(to), MessageIcon::Information);
    return;
  }
  // The shown items are moved in memory instead of rereading the files: the target takes the
  // source's look and the source becomes empty.
  shown_[to] = shown_[from];
  shown_[from] = PickerItem{};
  hoverItem_ = -1;
  ShowItem(from);
  ShowItem(to);
  // PlacePointers reads state_.ColumnGroups, so the hands stand wherever MovePickedGroup left
  // those groups.
  std::ranges::replace(taken_, from, to);
  PlacePointers();
}

bool GroupPicker::eventFilter(QObject* watched, QEvent* event) {
  auto* label = static_cast<QWidget*>(watched);
  // The number labels are filtered too; for them this is -1.
  const int group = ItemIndex(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return group >= 0 && tracker_->Press(label, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      return group >= 0 && tracker_->Release(label, *static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      // Moving over a number label clears the help text.
      if (group < 0) {
        helpLabel_->clear();
        return false;
      }
      // A move the tracker takes as part of a drag does not hover.
      if (tracker_->Move(label, *static_cast<QMouseEvent*>(event))) return true;
      Hover(group);
      return false;
    default:
      return false;
  }
}

}  // namespace korrimo
