// The installer's results as status codes.
#include "util/KoMsiResults.h"

namespace {

// A run of consecutive results mapped onto consecutive status codes.
struct ResultRange {
    uint32_t nFirst;
    uint32_t nLast;
    int nFirstStatus;
};

// The ranges are searched in order and the first match wins. Within a range, status = nFirstStatus
// + (result − nFirst): for example 1605 lies in 1602..1612 and gives 4203 + 3 = 4206, while 1617
// matches nothing and gives 9999.
constexpr ResultRange kResultRanges[] = {
    {0, 0, 0},
    {2, 2, 1000},
    {5, 5, 1004},
    {6, 6, 4259},
    {13, 13, 4257},
    {14, 14, 4262},
    {87, 87, 4253},
    {112, 112, 1825},
    {234, 234, 4254},
    {1006, 1006, 4256},
    {1601, 1601, 4217},
    {1602, 1612, 4203},
    {1613, 1613, 4218},
    {1614, 1616, 4214},
    {1618, 1623, 4219},
    {1624, 1624, 4235},
    {1625, 1634, 4225},
    {1635, 1651, 4236},
    {3010, 3010, 4255},
    {4260, 4260, 4260},
    {4261, 4261, 4261},
    {0x80004005u, 0x80004005u, 4258},
};

}  // namespace

int MapMsiResult(uint32_t nResult)
{
    for (const ResultRange& range : kResultRanges) {
        if (nResult >= range.nFirst && nResult <= range.nLast)
            return range.nFirstStatus + static_cast<int>(nResult - range.nFirst);
    }
    return kStatusMsiUnknownResult;
}

MsiPackedDate UnpackMsiDate(uint16_t nWord)
{
    MsiPackedDate date;
    // For the word 0x0221: bits 0..4 give 1, bits 5..8 give 1, and 0x0221 >> 9 is 1, so the year
    // is 1981.
    date.nDay = nWord & 0x1F;
    date.nMonth = (nWord >> 5) & 0xF;
    date.nYear = (nWord >> 9) + 1980;
    return date;
}
