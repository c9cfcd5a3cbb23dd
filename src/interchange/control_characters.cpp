#include "interchange/control_characters.h"

#include <algorithm>
#include <utility>

namespace korrimo {
namespace {

constexpr char32_t kDelete = 0x7F;

bool IsDirectionMark(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Every control character lies in the Basic Multilingual Plane, so a text
// is looked at one UTF-16 unit at a time; surrogates are none.
bool IsControl(QChar c) { return IsControlCharacter(c.unicode()); }

QString Shown(const QString& run) {
  QString shown;
  for (const QChar c : run) {
    if (c.unicode() < 0x20 || c.unicode() == kDelete)
      shown += QStringLiteral("^") + QChar(c.unicode() ^ 0x40);
    else
      shown += QStringLiteral("<U+%1>").arg(c.unicode(), 4, 16, QChar('0')).toUpper();
  }
  return shown;
}

// The text with `replace` applied to each run of control characters.
template <typename Replace>
QString Replaced(const QString& text, Replace replace) {
  if (std::none_of(text.begin(), text.end(), IsControl)) return text;
  QString out;
  QString run;
  for (const QChar c : text) {
    if (IsControl(c)) {
      run += c;
      continue;
    }
    if (!run.isEmpty()) out += replace(std::exchange(run, {}));
    out += c;
  }
  if (!run.isEmpty()) out += replace(run);
  return out;
}

}  // namespace

bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= kDelete && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         IsDirectionMark(c);
}

QString WithoutControlCharacters(const QString& text) {
  return Replaced(text, [](const QString&) { return QString(' '); });
}

QString ControlCharactersShown(const QString& text) { return Replaced(text, Shown); }

}  // namespace korrimo
