// The rate and time-left arithmetic of one read loop.
//
// Pieces are counted as they arrive; a report is due for the first piece and then whenever more
// than a second passed since the last one. Times are millisecond ticks of a 32-bit clock that
// may wrap.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"

struct KoTransferRate {
    // Seconds left when there is no estimate.
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;

    // Starts a loop of nTotal bytes (0: unknown) at the time nStartTick.
    void Start(uint64_t nTotal, uint32_t nStartTick);
    // Counts nBytes arriving at nNowTick; true when a report is due, with the rate, the seconds
    // left and the time-left text filled.
    bool Update(uint64_t nBytes, uint32_t nNowTick);

    uint64_t m_nTotal = 0;
    uint64_t m_nDone = 0;
    double m_dRate = 0.0;  // bytes per millisecond
    uint32_t m_nSecondsLeft = kUnknown;
    CString m_strTimeLeft;  // "mm:ss" (minutes not limited to two digits) or empty

private:
    uint64_t m_nDoneAtReport = 0;
    uint32_t m_nReportTick = 0;
    uint32_t m_nStartTick = 0;
    bool m_bReported = false;
};
