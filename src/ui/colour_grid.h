#pragma once

#include "ui/twips_layout.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class QButtonGroup;
class QPushButton;

namespace korrimo {

// The 15 highlight colours as coloured toggle buttons `ColorOption(0..14)`
// in one group: at most one is down.
class ColourGrid : public QObject {
 public:
  // `cells`: each button's top-left corner in twips, in palette order.
  ColourGrid(QWidget* parent, const TwipsLayout& layout, std::span<const QPoint, 15> cells,
             QSize cellSize);

  // Puts down the first option of that colour, or none when no option has it.
  void Select(std::int32_t colour);
  // The colour of the option that is down, if any.
  std::optional<std::int32_t> Chosen() const;
  // Called with the option's index after the user put it down.
  void OnChosen(std::function<void(int index)> handler) { chosen_ = std::move(handler); }
  QPushButton* Option(int index) const { return options_[index]; }

 private:
  QButtonGroup* group_;
  std::array<QPushButton*, 15> options_{};
  std::function<void(int)> chosen_;
};

}  // namespace korrimo
