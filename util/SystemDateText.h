// The date and time texts of the system library: the local calendar fields of a moment and the
// numbered formats that present them. No Win32.
#pragma once

#include <ctime>

#include "platform/classlib/text.h"

// A moment broken into local calendar fields.
struct KoCalendarTime {
    int nYear = 0;
    int nMonth = 0;    // 1..12
    int nDay = 0;      // 1..31
    int nHour = 0;     // 0..23
    int nMinute = 0;
    int nSecond = 0;
    int nWeekday = 0;  // 1 Sunday .. 7 Saturday; 0 when the local time could not be formed
};

// The local calendar fields of the moment; all 0 when the local time cannot be formed.
KoCalendarTime LocalCalendarTime(std::time_t moment);

// The Julian day number of a calendar day, in truncating integer arithmetic (1 January 2000 gives
// 2451545).
int JulianDayNumber(int nYear, int nMonth, int nDay);

// The date in the numbered format: 0 "MM/DD/YYYY", 1 "DD/MM/YYYY", 2 "YYYY-MM-DD", 3 the Julian
// day number, 4 the month, 5 the day, 6 the year, 7 the day of the week (1 Sunday). False and an
// empty text for any other number.
bool FormatDateText(int nFormat, const KoCalendarTime& time, CString& strText);
// The time in the numbered format: 0 "HH:MM:SS", 1 twelve-hour "H:MM:SS AM|PM", 2 the second,
// 3 the minute, 4 the hour. False and an empty text for any other number.
bool FormatTimeText(int nFormat, const KoCalendarTime& time, CString& strText);
