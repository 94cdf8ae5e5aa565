// The installer's results as the player's status codes, and the packed date of a feature's last use.
#pragma once

#include <cstdint>

// Status codes of the installer functions besides the mapped results.
inline constexpr int kStatusMsiNoModule = 4200;     // the installer library could not be loaded
inline constexpr int kStatusMsiNoEntry = 4201;      // the library lacks the function
inline constexpr int kStatusMsiUnknownResult = 9999; // a result that has no status of its own

// The status of an installer function's result: 0 for success, one of 1000, 1004, 1825 and
// 4203..4262 for the results the installer documents, kStatusMsiUnknownResult for any other
// non-zero result (a result without a status of its own is never taken for success).
int MapMsiResult(uint32_t nResult);

// A day as the installer packs it into 16 bits: day in bits 0..4, month in bits 5..8, years since
// 1980 in bits 9..15.
struct MsiPackedDate {
    int nDay = 0;
    int nMonth = 0;
    int nYear = 0;
};
MsiPackedDate UnpackMsiDate(uint16_t nWord);
