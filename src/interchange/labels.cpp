#include "interchange/labels.h"

#include <QRegularExpression>

namespace korrimo {
namespace {

// Apple's label names whose words are not simply their parts.
struct Wording {
  const char* code;
  const char* words;
};
constexpr Wording kWordings[] = {
    {"AssistantPhone", "Assistant"}, {"CarPhone", "Car"},       {"HomeFAX", "Home fax"},
    {"WorkFAX", "Work fax"},         {"OtherFAX", "Other fax"}, {"iPhone", "iPhone"},
    {"HomePage", "Home page"},
};

// "ManagerPhone" -> "Manager phone": words at the capitals, then lower case
// after the first.
QString Words(const QString& code) {
  static const QRegularExpression capital("(?<=[a-z])(?=[A-Z])");
  QStringList words = code.split(capital);
  for (qsizetype i = 1; i < words.size(); ++i) words[i] = words[i].toLower();
  return words.join(' ');
}

}  // namespace

QString PlainLabel(const QString& label) {
  static const QRegularExpression apple(R"(^_\$!<([A-Za-z]+)>!\$_$)");
  const QRegularExpressionMatch match = apple.match(label.trimmed());
  if (!match.hasMatch()) return label;
  const QString code = match.captured(1);
  for (const Wording& wording : kWordings)
    if (code == QLatin1String(wording.code)) return QString::fromLatin1(wording.words);
  return Words(code);
}

}  // namespace korrimo
