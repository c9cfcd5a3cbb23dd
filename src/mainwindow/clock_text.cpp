/*
 * Builds the main window's clock text and caption. DatePart and TimePart format the date and the
 * time, ClockText joins them with three blanks, and Caption puts the program title and ten blanks
 * before the result.
 */
#include "mainwindow/clock_text.h"

#include "store/data_file.h"

#include <array>

namespace korrimo {
namespace {

const std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString DaySuffix(int day) {
  if (day == 1 || day == 21 || day == 31) return "st";
  if (day == 2 || day == 22) return "nd";
  if (day == 3 || day == 23) return "rd";
  return "th";
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 maps Sunday to 0, the first entry of
// kWeekdays. The year keeps its last two digits: 2026 gives "26".
QString DatePart(const QDate& date) {
  return QStringLiteral("%1  %2%3 %4 %5")
      .arg(kWeekdays[date.dayOfWeek() % 7])
      .arg(date.day())
      .arg(DaySuffix(date.day()), kMonths[date.month() - 1])
      .arg(date.year() % 100, 2, 10, QChar('0'));
}

QString TimePart(const QTime& time) {
  // Hours after 12 drop by 12, so 13:05 gives 1:05; hour 0 stays 0 and hour 12 stays 12.
  const int hour = time.hour() > 12 ? time.hour() - 12 : time.hour();
  const QString text = QStringLiteral("%1:%2").arg(hour).arg(time.minute(), 2, 10, QChar('0'));
  // Only hour 0 makes the text start with '0', and it gets a second one: 0:07 becomes "00:07".
  return text.startsWith('0') ? "0" + text : text;
}

QString Caption(const QString& clock) { return QString(kMainTitle) + QString(10, ' ') + clock; }

}  // namespace

QString ClockText(const QDateTime& now) {
  return DatePart(now.date()) + "   " + TimePart(now.time());
}

QString CaptionText(const QDateTime& now) { return Caption(ClockText(now)); }

QString PreviousMinuteCaption(const QDateTime& now) {
  // Going back 60 seconds wraps the clock but keeps today's date, so at 00:00 the caption reads
  // 11:59 with the new day's date.
  return Caption(DatePart(now.date()) + "   " + TimePart(now.time().addSecs(-60)));
}

}  // namespace korrimo
