#include "groups/group_style.h"

#include "store/text_field.h"

namespace korrimo {
namespace {

// Text fields are kept without the trailing blanks that pad them in the file.
QString StoredName(const QString& text) {
  return WithoutTrailingBlanks(text.left(kGroupNameLength));
}

}  // namespace

GroupStyleRecord HeaderStyle(const QString& caption, std::int32_t colour, bool bold, bool italic) {
  return {StoredName(caption), std::int16_t(bold ? 1 : 0), std::int16_t(italic ? 1 : 0), colour};
}

QString HeaderCaption(const GroupStyleRecord& style) {
  return WithoutLeadingBlanks(WithoutTrailingBlanks(style.Name));
}

GroupStyleRecord AcceptedStyle(const GroupStyleRecord& opened, const QString& name, bool bold,
                               bool italic, std::optional<std::int32_t> chosenColour) {
  return HeaderStyle(name, chosenColour.value_or(opened.Colour), bold, italic);
}

}  // namespace korrimo
