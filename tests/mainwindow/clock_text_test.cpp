/*
 * Checks the title-bar clock text: the weekday, two spaces, the day with its ordinal suffix, the
 * month abbreviation and a two-digit year, then three spaces and a twelve-hour time. Afternoon
 * hours show as 1 to 11 without a leading zero, while the midnight hour shows as 00. CaptionText
 * puts the program name in front, and PreviousMinuteCaption shows the minute before.
 */
#include "mainwindow/clock_text.h"

#include <gtest/gtest.h>

namespace korrimo {
namespace {

// Seconds are fixed at 30, so every case lies mid-minute.
QDateTime At(int y, int mo, int d, int h, int mi) { return {QDate(y, mo, d), QTime(h, mi, 30)}; }

TEST(ClockText, WeekdayDaySuffixMonthYearAndTwelveHourTime) {
  const std::pair<QDateTime, QString> cases[] = {
      {At(2026, 12, 11, 22, 35), "Friday  11th Dec 26   10:35"},
      {At(2026, 8, 1, 9, 5), "Saturday  1st Aug 26   9:05"},
      {At(2026, 8, 31, 0, 7), "Monday  31st Aug 26   00:07"},
      {At(2026, 3, 22, 12, 0), "Sunday  22nd Mar 26   12:00"},
      {At(2026, 3, 23, 13, 0), "Monday  23rd Mar 26   1:00"},
      {At(2026, 3, 13, 12, 40), "Friday  13th Mar 26   12:40"},
      {At(2026, 1, 2, 13, 40), "Friday  2nd Jan 26   1:40"},
      {At(2026, 1, 3, 0, 0), "Saturday  3rd Jan 26   00:00"},
      {At(2005, 6, 21, 23, 59), "Tuesday  21st Jun 05   11:59"},
  };
  for (const auto& [when, text] : cases) EXPECT_EQ(ClockText(when), text);
  EXPECT_EQ(CaptionText(At(2026, 12, 11, 22, 35)), " Korrimo          Friday  11th Dec 26   10:35");
}

// Stepping back from 0:00 gives 11:59, yet the date stays the 11th rather than the 10th; 13:00
// steps back to 12:59.
TEST(ClockText, PreviousMinuteKeepsTodaysDate) {
  const std::pair<QDateTime, QString> cases[] = {
      {At(2026, 12, 11, 10, 35), "10:34"},
      {At(2026, 12, 11, 10, 0), "9:59"},
      {At(2026, 12, 11, 13, 0), "12:59"},
      {At(2026, 12, 11, 0, 0), "11:59"},
  };
  for (const auto& [when, time] : cases) {
    EXPECT_EQ(PreviousMinuteCaption(when), " Korrimo          Friday  11th Dec 26   " + time);
  }
}

}  // namespace
}  // namespace korrimo
