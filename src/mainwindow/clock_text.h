#pragma once

#include <QDateTime>
#include <QString>

namespace korrimo {

// "Friday  11th Dec 26   10:35": weekday, day with suffix, month, two-digit
// year, and a 12-hour time whose hour after midnight reads "00".
QString ClockText(const QDateTime& now);

// The main window's title: " Korrimo", ten blanks, the clock text.
QString CaptionText(const QDateTime& now);

// The title a running copy may still show a few seconds into the minute:
// the time one minute earlier with today's date.
QString PreviousMinuteCaption(const QDateTime& now);

}  // namespace korrimo
