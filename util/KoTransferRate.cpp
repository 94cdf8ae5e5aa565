// The rate and time-left arithmetic of one read loop.
#include "util/KoTransferRate.h"

void KoTransferRate::Start(uint64_t nTotal, uint32_t nStartTick)
{
    *this = KoTransferRate();
    m_nTotal = nTotal;
    m_nStartTick = nStartTick;
}

bool KoTransferRate::Update(uint64_t nBytes, uint32_t nNowTick)
{
    m_nDone += nBytes;
    // The first piece does not count toward the first rate.
    if (m_nDoneAtReport == 0)
        m_nDoneAtReport = m_nDone;
    const uint32_t nSinceReport = nNowTick - m_nReportTick;
    if (m_bReported && nSinceReport <= 1000)
        return false;
    m_dRate = nSinceReport == 0 ? 0.0 : static_cast<double>(m_nDone - m_nDoneAtReport) / nSinceReport;
    m_bReported = true;
    m_nDoneAtReport = m_nDone;
    m_nReportTick = nNowTick;
    m_strTimeLeft.Empty();
    m_nSecondsLeft = kUnknown;
    if (m_nTotal == 0 || m_nDone == 0)
        return true;
    // More than announced arrived: nothing is left to wait for.
    const uint64_t nLeft = m_nTotal > m_nDone ? m_nTotal - m_nDone : 0;
    const double dSeconds =
        static_cast<double>(nNowTick - m_nStartTick) / static_cast<double>(m_nDone) * static_cast<double>(nLeft) / 1000.0;
    m_nSecondsLeft = dSeconds >= static_cast<double>(kUnknown) ? kUnknown - 1 : static_cast<uint32_t>(dSeconds);
    m_strTimeLeft.Format("%02u:%02u", m_nSecondsLeft / 60, m_nSecondsLeft % 60);
    return true;
}
