/*
 * Builds the 15 highlight-colour toggle buttons in one exclusive QButtonGroup. Each button's group
 * id is its index in HighlightPalette, so ids map both ways between buttons and colours. Clicks
 * reach the OnChosen handler through the group's idClicked signal.
 */
#include "ui/colour_grid.h"

#include "store/palette.h"
#include "ui/colour.h"

#include <QButtonGroup>
#include <QPushButton>

namespace korrimo {
namespace {

// FromBgr turns the stored 0x00BBGGRR value into a #rrggbb name for the style sheet. The button
// that is down gets a thicker black border.
QString OptionStyle(std::int32_t colour) {
  return QStringLiteral(
             "QPushButton { background-color: %1; border: 1px solid #808080; }"
             "QPushButton:checked { border: 3px solid #000000; }")
      .arg(FromBgr(colour).name());
}

}  // namespace

ColourGrid::ColourGrid(QWidget* parent, const TwipsLayout& layout,
                       std::span<const QPoint, 15> cells, QSize cellSize)
    : QObject(parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  for (int i = 0; i < 15; ++i) {
    QPushButton* option = layout.Button(parent, QStringLiteral("ColorOption(%1)").arg(i), {},
                                        QRect(cells[i], cellSize));
    option->setCheckable(true);
    option->setStyleSheet(OptionStyle(HighlightPalette[i]));
    group_->addButton(option, i);
    options_[i] = option;
  }
  connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
    if (chosen_) chosen_(index);
  });
}

void ColourGrid::Select(std::int32_t colour) {
  // If a colour appears twice, the first entry wins. Its offset from begin() is the button's id.
  const auto* found = std::ranges::find(HighlightPalette, colour);
  if (found != HighlightPalette.end()) {
    options_[found - HighlightPalette.begin()]->setChecked(true);
    return;
  }
  // An exclusive group keeps one button down; let go of it for a moment.
  group_->setExclusive(false);
  for (QPushButton* option : options_) option->setChecked(false);
  group_->setExclusive(true);
}

std::optional<std::int32_t> ColourGrid::Chosen() const {
  const int index = group_->checkedId();
  // checkedId is -1 when no button is down, for example after Select with a colour outside the
  // palette.
  if (index < 0) return std::nullopt;
  return HighlightPalette[index];
}

}  // namespace korrimo
