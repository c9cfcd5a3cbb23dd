#pragma once

#include <QString>

namespace korrimo {

// A slot label's tag: the contact's number and e-mail, joined by NUL.
inline QString SlotTag(const QString& number, const QString& email) {
  return number + QChar(0) + email;
}

// The two halves of a tag; a tag without NUL gives two empty texts.
struct TagParts {
  QString number;
  QString email;
};
inline TagParts SplitTag(const QString& tag) {
  const qsizetype nul = tag.indexOf(QChar(0));
  if (nul < 0) return {};
  return {tag.left(nul), tag.mid(nul + 1)};
}

}  // namespace korrimo
