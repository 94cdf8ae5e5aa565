// The installer's results as status codes, and the packed date of a feature's last use.
#include "util/KoMsiResults.h"

#include <gtest/gtest.h>

namespace {

// Each listed result maps to its own status, and 0 maps to 0. 4260 and 4261 come back unchanged,
// yet 4259 as a result is a failure even though 4259 is the status for 6. Every other value,
// including all ones, gives the catch-all 9999.
TEST(KoMsiResults, MapsEveryListedResultAndFailsTheRest)
{
    const struct {
        uint32_t nResult;
        int nStatus;
    } kCases[] = {
        {0, 0},          {2, 1000},       {5, 1004},       {6, 4259},       {13, 4257},
        {14, 4262},      {87, 4253},      {112, 1825},     {234, 4254},     {1006, 4256},
        {1601, 4217},    {1602, 4203},    {1607, 4208},    {1612, 4213},    {1613, 4218},
        {1614, 4214},    {1616, 4216},    {1618, 4219},    {1623, 4224},    {1624, 4235},
        {1625, 4225},    {1634, 4234},    {1635, 4236},    {1641, 4242},    {1651, 4252},
        {3010, 4255},    {4260, 4260},    {4261, 4261},    {0x80004005u, 4258},
        // Results without a status of their own are failures, never success.
        {1, 9999},       {3, 9999},       {259, 9999},     {1600, 9999},    {1617, 9999},
        {1652, 9999},    {3011, 9999},    {4259, 9999},    {0x80004004u, 9999}, {0xFFFFFFFFu, 9999},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(MapMsiResult(c.nResult), c.nStatus) << c.nResult;
}

// Read like a FAT date: day in bits 0 to 4, month in bits 5 to 8, years since 1980 above that. For
// 0x3A6F the low bits give 15, (0x3A6F >> 5) & 0xF gives 3 and 0x3A6F >> 9 gives 29, hence 2009.
// Nothing is range-checked.
TEST(KoMsiResults, UnpacksTheDateOfLastUse)
{
    const struct {
        uint16_t nWord;
        int nDay, nMonth, nYear;
    } kCases[] = {
        {0x3A6F, 15, 3, 2009},
        {0x0021, 1, 1, 1980},
        {0xFFFF, 31, 15, 2107},
        {0x0000, 0, 0, 1980},
    };
    for (const auto& c : kCases) {
        const MsiPackedDate date = UnpackMsiDate(c.nWord);
        EXPECT_EQ(date.nDay, c.nDay) << c.nWord;
        EXPECT_EQ(date.nMonth, c.nMonth) << c.nWord;
        EXPECT_EQ(date.nYear, c.nYear) << c.nWord;
    }
}

}  // namespace
