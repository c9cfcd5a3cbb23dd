#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace korrimo {

// One of the main window's three columns. Users, captions and the
// controls' object names count them 1..3; arrays of three hold column 1
// first. This type is the one place that turns one count into the other.
class Column {
 public:
  static constexpr int kCount = 3;

  // `number` is 1..3.
  constexpr explicit Column(int number) : number_(std::int16_t(number)) {}
  // The column whose element lies at `index` (0..2) of an array of three.
  static constexpr Column AtIndex(std::size_t index) { return Column(int(index) + 1); }

  constexpr int Number() const { return number_; }
  // This column's element of an array of three.
  template <typename Array>
  constexpr decltype(auto) Of(Array& array) const {
    static_assert(std::tuple_size_v<std::remove_const_t<Array>> == kCount);
    return array[Index()];
  }

  constexpr bool operator==(const Column&) const = default;

 private:
  constexpr std::size_t Index() const { return std::size_t(number_ - 1); }

  std::int16_t number_;
};

// The three columns, left to right.
inline constexpr std::array<Column, Column::kCount> kColumns{Column(1), Column(2), Column(3)};

}  // namespace korrimo
