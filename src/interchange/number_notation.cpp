/*
 * Converts telephone numbers between contact-file text and the dialler's comma-pause notation.
 * DiallerNumber splits at ";" and keeps only the ext parameter, appending it after two pauses. It
 * then turns pause letters into commas. PhoneFileNumber reverses this, writing commas as "p" when
 * the number holds no letters.
 */
#include "interchange/number_notation.h"

#include <QRegularExpression>

#include <algorithm>

namespace korrimo {
namespace {

constexpr char kPause = ',';
constexpr char kPauseLetter = 'p';
constexpr char kPausesBeforeExtension[] = ",,";

// The letters are all pause and wait letters.
bool OnlyPauseLetters(const QString& number) {
  bool any = false;
  for (const QChar c : number) {
    if (!c.isLetter()) continue;
    if (!QStringLiteral("pPwW").contains(c)) return false;
    any = true;
  }
  return any;
}

}  // namespace

QString DiallerNumber(const QString& number) {
  static const QRegularExpression parameter("^([A-Za-z][A-Za-z0-9-]*)=(.*)$");
  const QStringList parts = number.split(';');
  QString digits = parts.first();
  QString extension;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QRegularExpressionMatch match = parameter.match(parts[i]);
    // A piece without "key=" is a wait written as ";", so it is joined with a pause: "555;42"
    // gives "555,42".
    if (!match.hasMatch())
      digits += kPause + parts[i];
    else if (match.captured(1).compare("ext", Qt::CaseInsensitive) == 0)
      extension = match.captured(2).trimmed();
  }
  // Only when every letter is p, P, w or W: "555 1234w42" gives "555 1234,42", while
  // "1-800-FLOWERS" stays as it is.
  if (OnlyPauseLetters(digits)) {
    for (QChar& c : digits)
      if (c.isLetter()) c = QChar(kPause);
  }
  if (extension.isEmpty()) return digits;
  return digits + QLatin1String(kPausesBeforeExtension) + extension;
}

QString PhoneFileNumber(const QString& number) {
  const bool letters =
      std::any_of(number.begin(), number.end(), [](QChar c) { return c.isLetter(); });
  return letters ? number : QString(number).replace(QChar(kPause), QChar(kPauseLetter));
}

}  // namespace korrimo
