// The date and time texts of the system library.
#include "util/SystemDateText.h"

namespace {

// Pads to at least two digits for month, day, hour, minute and second: 7 gives "07", while 100 or
// more keeps all its digits.
CString TwoDigits(int nValue)
{
    CString strText;
    strText.Format("%02d", nValue);
    return strText;
}

// Unpadded, so a year of 987 gives "987" and a weekday gives one digit.
CString Number(int nValue)
{
    CString strText;
    strText.Format("%d", nValue);
    return strText;
}

}  // namespace

KoCalendarTime LocalCalendarTime(std::time_t moment)
{
    std::tm local{};
#ifdef _WIN32
    // localtime_s reports success with 0 and localtime_r with a non-null pointer; either way the
    // fields are those of the local time zone.
    const bool bFormed = localtime_s(&local, &moment) == 0;
#else
    const bool bFormed = localtime_r(&moment, &local) != nullptr;
#endif
    KoCalendarTime time;
    if (!bFormed)
        return time;
    // std::tm counts years from 1900, months from 0 and weekdays from 0 for Sunday, hence the
    // offsets.
    time.nYear = local.tm_year + 1900;
    time.nMonth = local.tm_mon + 1;
    time.nDay = local.tm_mday;
    time.nHour = local.tm_hour;
    time.nMinute = local.tm_min;
    time.nSecond = local.tm_sec;
    time.nWeekday = local.tm_wday + 1;
    return time;
}

int JulianDayNumber(int nYear, int nMonth, int nDay)
{
    // January and February count as months 13 and 14 of the year before, so the leap day ends the
    // shifted year and the year divisions add it only once it has passed; March gives
    // (153*3-457)/5 = 0 days.
    if (nMonth < 3) {
        nMonth += 12;
        nYear -= 1;
    }
    return (153 * nMonth - 457) / 5 + nYear / 400 + 365 * nYear - nYear / 100 + nYear / 4 + nDay + 1721119;
}

bool FormatDateText(int nFormat, const KoCalendarTime& time, CString& strText)
{
    const CString strMonth = TwoDigits(time.nMonth), strDay = TwoDigits(time.nDay);
    const CString strYear = Number(time.nYear);
    switch (nFormat) {
    case 0: strText = strMonth + "/" + strDay + "/" + strYear; return true;
    case 1: strText = strDay + "/" + strMonth + "/" + strYear; return true;
    case 2: strText = strYear + "-" + strMonth + "-" + strDay; return true;
    case 3: strText = Number(JulianDayNumber(time.nYear, time.nMonth, time.nDay)); return true;
    case 4: strText = strMonth; return true;
    case 5: strText = strDay; return true;
    case 6: strText = strYear; return true;
    case 7: strText = Number(time.nWeekday); return true;
    default: strText.Empty(); return false;
    }
}

bool FormatTimeText(int nFormat, const KoCalendarTime& time, CString& strText)
{
    const CString strMinute = TwoDigits(time.nMinute), strSecond = TwoDigits(time.nSecond);
    switch (nFormat) {
    case 0: strText = TwoDigits(time.nHour) + ":" + strMinute + ":" + strSecond; return true;
    case 1: {
        // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
        const int nHour12 = time.nHour % 12 == 0 ? 12 : time.nHour % 12;
        strText = Number(nHour12) + ":" + strMinute + ":" + strSecond + (time.nHour < 12 ? " AM" : " PM");
        return true;
    }
    case 2: strText = strSecond; return true;
    case 3: strText = strMinute; return true;
    case 4: strText = TwoDigits(time.nHour); return true;
    default: strText.Empty(); return false;
    }
}
