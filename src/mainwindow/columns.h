#pragma once

#include "store/records.h"
#include "store/state.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korrimo {

struct HeaderView {
  QString caption;
  std::int32_t colour = kWhite;
  bool bold = false;
  bool italic = false;
};

struct SlotView {
  QString caption;  // empty = an empty slot
  std::int32_t colour = kWhite;
  QString tag;  // number, NUL, e-mail
};

struct ColumnView {
  HeaderView header;
  std::array<SlotView, kSlotCount> entries;
};

// What the three columns show, read from the active data set (creating
// missing files with blank records); the shown groups are stored into the
// settings and saved.
std::array<ColumnView, 3> ReadColumns(State& state);

// The slot tag: the number and the e-mail without trailing blanks, joined by NUL.
QString SlotTag(const QString& number, const QString& email);

// The two halves of a tag; a tag without NUL gives two empty texts.
struct TagParts {
  QString number;
  QString email;
};
TagParts SplitTag(const QString& tag);

}  // namespace korrimo
