#pragma once

#include "store/records.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korrimo {

// A name takes at most this many characters: one text field of the file.
inline constexpr int kGroupNameLength = 60;

// The style a header's look stands for, as the style dialog starts from it:
// a header reading "Untitled Group" gives that name.
GroupStyleRecord HeaderStyle(const QString& caption, std::int32_t colour, bool bold, bool italic);

// What a header shows for a style: the name without leading or trailing
// blanks. The blanks stay in the file.
QString HeaderCaption(const GroupStyleRecord& style);

// The style dialog's answer to OK: the name as typed (leading blanks kept),
// the two boxes, and the chosen colour; with no colour chosen the colour
// the dialog opened with stays.
GroupStyleRecord AcceptedStyle(const GroupStyleRecord& opened, const QString& name, bool bold,
                               bool italic, std::optional<std::int32_t> chosenColour);

}  // namespace korrimo
