// The system library's portable facts: date and time texts, Windows version names, the
// administrator decisions, the agreement of the memory figures and the restart's order of steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "util/KoOSProductName.h"
#include "util/KoSystemRestart.h"
#include "util/KoUserRights.h"
#include "util/MemoryStatus.h"
#include "util/SystemDateText.h"

namespace {

// The expected numbers step by one across each day boundary in the table: 1999-12-31 and
// 2000-01-01 are one apart, and so are 2000-02-29 and 2000-03-01. From 2000-01-01 (2451545), 31
// January days and 28 more February days reach 2000-02-29 at 2451604, so 2000 counts as a leap
// year. The 1900-03-01 and 2100-02-28 cases check the century years on either side of it.
TEST(SystemDateText, JulianDayNumbers)
{
    struct Case {
        int nYear, nMonth, nDay, nExpected;
    } const kCases[] = {
        {2000, 1, 1, 2451545}, {1999, 12, 31, 2451544}, {2000, 2, 29, 2451604}, {2000, 3, 1, 2451605},
        {2009, 7, 4, 2455017}, {1970, 1, 1, 2440588},   {1900, 3, 1, 2415080},  {2100, 2, 28, 2488128},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(JulianDayNumber(c.nYear, c.nMonth, c.nDay), c.nExpected) << c.nYear << "-" << c.nMonth << "-" << c.nDay;
}

// Every moment built here falls on 2009-07-04, whose day number in the table above is 2455017.
// Weekday 7 is the value LocalCalendarTime gives for that date in the test further down.
KoCalendarTime At(int nHour, int nMinute, int nSecond)
{
    KoCalendarTime time;
    time.nYear = 2009;
    time.nMonth = 7;
    time.nDay = 4;
    time.nHour = nHour;
    time.nMinute = nMinute;
    time.nSecond = nSecond;
    time.nWeekday = 7;
    return time;
}

// Format 3 must give the same day number as JulianDayNumber, and format 7 gives the weekday field
// as it stands. Unknown formats, above 7 and below 0, return false.
TEST(SystemDateText, DateFormats)
{
    const KoCalendarTime time = At(9, 5, 3);
    struct Case {
        int nFormat;
        const char* pszExpected;
        bool bKnown;
    } const kCases[] = {
        {0, "07/04/2009", true}, {1, "04/07/2009", true}, {2, "2009-07-04", true}, {3, "2455017", true},
        {4, "07", true},         {5, "04", true},         {6, "2009", true},       {7, "7", true},
        {8, "", false},          {-1, "", false},
    };
    for (const Case& c : kCases) {
        // The text starts as "old" so that each case shows the output is replaced, even with an
        // empty text when the format is unknown.
        CString strText = "old";
        EXPECT_EQ(FormatDateText(c.nFormat, time, strText), c.bKnown) << c.nFormat;
        EXPECT_STREQ(strText, c.pszExpected) << c.nFormat;
    }
    // A fresh empty text and another date check that format 3 tracks the date given, not only the
    // fixed one.
    CString strText;
    KoCalendarTime newYear = At(0, 0, 0);
    newYear.nYear = 2000;
    newYear.nMonth = 1;
    newYear.nDay = 1;
    FormatDateText(3, newYear, strText);
    EXPECT_STREQ(strText, "2451545");
}

// Format 0 gives 24-hour time with two-digit fields. Format 1 gives 12-hour time with no leading
// zero on the hour: hour 0 reads 12 AM, 12 reads 12 PM and 13 reads 1 PM. Formats 2, 3 and 4 give
// the seconds, minutes and hours alone, each as two digits.
TEST(SystemDateText, TimeFormats)
{
    struct Case {
        int nFormat, nHour, nMinute, nSecond;
        const char* pszExpected;
        bool bKnown;
    } const kCases[] = {
        {0, 9, 5, 3, "09:05:03", true},     {1, 0, 5, 9, "12:05:09 AM", true},  {1, 12, 0, 0, "12:00:00 PM", true},
        {1, 13, 7, 2, "1:07:02 PM", true},  {1, 11, 59, 59, "11:59:59 AM", true}, {1, 23, 0, 0, "11:00:00 PM", true},
        {1, 9, 5, 3, "9:05:03 AM", true},   {2, 9, 5, 3, "03", true},           {3, 9, 5, 3, "05", true},
        {4, 9, 5, 3, "09", true},           {5, 9, 5, 3, "", false},            {-1, 9, 5, 3, "", false},
    };
    for (const Case& c : kCases) {
        CString strText = "old";
        EXPECT_EQ(FormatTimeText(c.nFormat, At(c.nHour, c.nMinute, c.nSecond), strText), c.bKnown) << c.pszExpected;
        EXPECT_STREQ(strText, c.pszExpected) << c.nFormat << " " << c.nHour;
    }
}

// std::tm counts years from 1900 and months from 0, so tm_mon 6 is July. tm_isdst -1 lets mktime
// settle daylight saving, so the local fields read back as 9:05:03 wherever the test runs. The
// result counts months from 1, and its weekday is 7 where tm_wday would give 6.
TEST(SystemDateText, LocalCalendarFieldsOfAMoment)
{
    std::tm local{};
    local.tm_year = 2009 - 1900;
    local.tm_mon = 6;
    local.tm_mday = 4;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 3;
    local.tm_isdst = -1;
    const KoCalendarTime time = LocalCalendarTime(std::mktime(&local));
    EXPECT_EQ(time.nYear, 2009);
    EXPECT_EQ(time.nMonth, 7);
    EXPECT_EQ(time.nDay, 4);
    EXPECT_EQ(time.nHour, 9);
    EXPECT_EQ(time.nMinute, 5);
    EXPECT_EQ(time.nSecond, 3);
    EXPECT_EQ(time.nWeekday, 7);  // a Saturday
}

// In the table, product type 1 gives the client name, and types 2 and 3 the server name. Platform
// 1 chooses by minor number, except where major 3 or 5 decides alone. Version 4.0 on platform 2 is
// "Windows NT 4" whatever the type. Versions past 6.3, 5.3, and platforms other than 1 and 2 give
// an empty name.
TEST(OSProductName, NamesByPlatformVersionAndProductType)
{
    struct Case {
        int nPlatform, nMajor, nMinor, nProductType;
        const char* pszExpected;
    } const kCases[] = {
        {1, 3, 95, 1, "Windows 95"},   {1, 4, 0, 1, "Windows 95"},    {1, 4, 10, 1, "Windows 98"},
        {1, 4, 90, 1, "Windows ME"},   {1, 5, 0, 1, "Windows 98"},    {2, 3, 51, 1, "Windows NT 3"},
        {2, 4, 0, 3, "Windows NT 4"},  {2, 5, 0, 3, "Windows 2000"},  {2, 5, 1, 1, "Windows XP"},
        {2, 5, 2, 1, "Windows XP"},    {2, 5, 2, 3, "Windows Server 2003"},
        {2, 6, 0, 1, "Windows Vista"}, {2, 6, 0, 2, "Windows Server 2008"},
        {2, 6, 1, 1, "Windows 7"},     {2, 6, 1, 3, "Windows Server 2008 R2"},
        {2, 6, 2, 1, "Windows 8"},     {2, 6, 2, 3, "Windows Server 2012"},
        {2, 6, 3, 1, "Windows 8.1"},   {2, 6, 3, 3, "Windows Server 2012 R2"},
        {2, 6, 4, 1, ""},              {2, 10, 0, 1, ""},             {2, 5, 3, 1, ""},
        {3, 6, 1, 1, ""},              {0, 4, 0, 1, ""},
    };
    for (const Case& c : kCases)
        EXPECT_STREQ(OSProductName(c.nPlatform, c.nMajor, c.nMinor, c.nProductType), c.pszExpected)
            << c.nPlatform << " " << c.nMajor << "." << c.nMinor << " type " << c.nProductType;
}

// By these cases, an unknown version gives neither answer. On platform 1 the result is
// administrator whatever else is set. On version 5, membership alone decides. From version 6 on, a
// member whose elevation field is 3 is limited and not administrator, while 1, 2 or the unread -1
// count as administrator. An outsider is never limited, and no case has both answers true.
TEST(UserRights, AdministratorDecisions)
{
    struct Case {
        const char* pszLabel;
        KoUserRightsFacts facts;
        bool bAdministrator, bLimited;
    } const kCases[] = {
        {"version unknown", {false, 2, 6, true, 3}, false, false},
        {"9x family", {true, 1, 4, false, -1}, true, false},
        {"NT 5 member", {true, 2, 5, true, -1}, true, false},
        {"NT 5 outsider", {true, 2, 5, false, -1}, false, false},
        {"NT 6 member, full token", {true, 2, 6, true, 2}, true, false},
        {"NT 6 member, default token", {true, 2, 6, true, 1}, true, false},
        {"NT 6 member, limited token", {true, 2, 6, true, 3}, false, true},
        {"NT 6 member, elevation unread", {true, 2, 6, true, -1}, true, false},
        {"NT 10 outsider, limited token", {true, 2, 10, false, 3}, false, false},
        {"NT 10 member, limited token", {true, 2, 10, true, 3}, false, true},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(DecideUserAdministrator(c.facts), c.bAdministrator) << c.pszLabel;
        EXPECT_EQ(DecideUserAdministratorLimited(c.facts), c.bLimited) << c.pszLabel;
    }
}

// Records the steps and answers from scripted lists.
class ScriptedRestart : public CKoSystemRestart {
public:
    bool bVersion = true;
    int nPlatform = 2;
    // Each list is used from its front. An exhausted list answers false, so a script that runs out
    // reads as refusals and cancellations.
    std::vector<bool> requestAnswers;
    std::vector<bool> retryAnswers;
    // Every step appends its name and a space, which is why the expected step texts end in a
    // space.
    std::string steps;

protected:
    bool QueryPlatform(int& nAnswer) override
    {
        steps += "version ";
        nAnswer = nPlatform;
        return bVersion;
    }
    void EnableShutdownPrivilege() override { steps += "privilege "; }
    bool RequestRestart() override
    {
        steps += "request ";
        return Next(requestAnswers);
    }
    bool AskRetry() override
    {
        steps += "ask ";
        return Next(retryAnswers);
    }

private:
    // Removing the front means the next call gets the next scripted answer.
    static bool Next(std::vector<bool>& answers)
    {
        if (answers.empty())
            return false;
        const bool bAnswer = answers.front();
        answers.erase(answers.begin());
        return bAnswer;
    }
};

// The cases show the order. If the version query fails, nothing else runs. Platform 2 enables the
// privilege before its first request, and platform 1 skips that step. Each refused request is
// followed by a question: "no" ends in kGivenUp, and "yes" requests again. A granted request ends
// the run without asking.
TEST(SystemRestart, OrderOfSteps)
{
    struct Case {
        const char* pszLabel;
        bool bVersion;
        int nPlatform;
        std::vector<bool> requests, retries;
        CKoSystemRestart::Result result;
        const char* pszSteps;
    } const kCases[] = {
        {"no version", false, 2, {true}, {}, CKoSystemRestart::kNoVersion, "version "},
        {"NT, granted", true, 2, {true}, {}, CKoSystemRestart::kRequested, "version privilege request "},
        {"9x, granted", true, 1, {true}, {}, CKoSystemRestart::kRequested, "version request "},
        {"refused, cancelled", true, 2, {false}, {false}, CKoSystemRestart::kGivenUp,
         "version privilege request ask "},
        {"refused twice, then granted", true, 2, {false, false, true}, {true, true}, CKoSystemRestart::kRequested,
         "version privilege request ask request ask request "},
    };
    for (const Case& c : kCases) {
        // A new object for each case, since Next empties the scripted lists as it goes.
        ScriptedRestart restart;
        restart.bVersion = c.bVersion;
        restart.nPlatform = c.nPlatform;
        restart.requestAnswers = c.requests;
        restart.retryAnswers = c.retries;
        EXPECT_EQ(restart.Restart(), c.result) << c.pszLabel;
        EXPECT_EQ(restart.steps, c.pszSteps) << c.pszLabel;
    }
}

// What is available of a size is never above its total, and the load is a percentage that agrees
// with the physical figures. The emulated 32-bit side of Wine on a machine of 24103 MiB reported a
// total of 3623 MiB (the machine's modulo 4 GiB), 17407 MiB available and a load of 149304185.
TEST(MemoryStatus, FiguresAgree)
{
    // By the cases, a total below its available figure is raised to that figure, as with 10 to 20
    // and 30 to 40. A load above 100 is worked out from the physical figures: (1000 − 250) × 100 /
    // 1000 = 75. With the largest sizes, 2^64 − 1 times 100 would not fit in 64 bits, yet the
    // expected load is 100. A load of 71 is kept as reported even though the figures would give
    // 75.
    constexpr std::uint64_t kMiB = 1048576;
    struct Case {
        const char* pszLabel;
        MemoryStatus reported, expected;
    } const kCases[] = {
        {"as reported", {4096 * kMiB, 1024 * kMiB, 8192 * kMiB, 2048 * kMiB, 2047 * kMiB, 2000 * kMiB, 71},
         {4096 * kMiB, 1024 * kMiB, 8192 * kMiB, 2048 * kMiB, 2047 * kMiB, 2000 * kMiB, 71}},
        {"all available", {kMiB, kMiB, kMiB, kMiB, kMiB, kMiB, 0}, {kMiB, kMiB, kMiB, kMiB, kMiB, kMiB, 0}},
        {"emulated", {3623 * kMiB, 17407 * kMiB, 24103 * kMiB, 17407 * kMiB, 2047 * kMiB, 2006 * kMiB, 149304185},
         {17407 * kMiB, 17407 * kMiB, 24103 * kMiB, 17407 * kMiB, 2047 * kMiB, 2006 * kMiB, 0}},
        {"load above 100", {1000 * kMiB, 250 * kMiB, 0, 0, 0, 0, 101}, {1000 * kMiB, 250 * kMiB, 0, 0, 0, 0, 75}},
        {"page file and virtual", {1000, 500, 10, 20, 30, 40, 50}, {1000, 500, 20, 20, 40, 40, 50}},
        {"nothing", {0, 0, 0, 0, 0, 0, 0xFFFFFFFF}, {0, 0, 0, 0, 0, 0, 0}},
        {"a few bytes", {0, 3, 0, 0, 0, 0, 7}, {3, 3, 0, 0, 0, 0, 0}},
        {"the largest sizes", {~0ull, 0, ~0ull, 0, ~0ull, 0, 1000}, {~0ull, 0, ~0ull, 0, ~0ull, 0, 100}},
    };
    for (const Case& c : kCases) {
        const MemoryStatus status = ConsistentMemoryStatus(c.reported);
        EXPECT_EQ(status.nTotalPhys, c.expected.nTotalPhys) << c.pszLabel;
        EXPECT_EQ(status.nAvailPhys, c.expected.nAvailPhys) << c.pszLabel;
        EXPECT_EQ(status.nTotalPageFile, c.expected.nTotalPageFile) << c.pszLabel;
        EXPECT_EQ(status.nAvailPageFile, c.expected.nAvailPageFile) << c.pszLabel;
        EXPECT_EQ(status.nTotalVirtual, c.expected.nTotalVirtual) << c.pszLabel;
        EXPECT_EQ(status.nAvailVirtual, c.expected.nAvailVirtual) << c.pszLabel;
        EXPECT_EQ(status.nLoad, c.expected.nLoad) << c.pszLabel;
    }
}

}  // namespace
