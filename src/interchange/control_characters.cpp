#include "interchange/control_characters.h"

#include <algorithm>
#include <utility>

namespace korrimo {
namespace {

constexpr char16_t kDelete = 0x7F;

bool IsDirectionMark(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Every control character lies in the Basic Multilingual Plane, so a text
// is looked at one UTF-16 unit at a time; surrogates are none.
bool IsControl(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || (u >= kDelete && u <= 0x9F) || u == 0x2028 || u == 0x2029 ||
         IsDirectionMark(u);
}

QString Shown(const QString& run) {
  QString shown;
  for (const QChar c : run) {
    if (c.unicode() < 0x20 || c.unicode() == kDelete)
      shown += QStringLiteral("^") + QChar(c.unicode() ^ 0x40);
    else
      shown += QStringLiteral("<U+%1>").arg(uint(c.unicode()), 4, 16, QChar('0')).toUpper();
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

QString WithoutControlCharacters(const QString& text) {
  return Replaced(text, [](const QString&) { return QString(' '); });
}

QString ControlCharactersShown(const QString& text) { return Replaced(text, Shown); }

}  // namespace korrimo
