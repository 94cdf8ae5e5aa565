/*
 * Reports each copy or move step to the script's callback or the status dialog. On a stop it
 * raises the flag that m_pStop points at, which ends the whole job rather than only the current
 * file.
 */
#include "scriptlib/system/LUACopy.h"

#include "core/ScriptGlobals.h"

int CLUACopy::OnProgress(const char* pszSource, const char* pszDestination, std::uint64_t nDoneAll,
                         std::uint64_t nTotal, std::uint64_t nDoneFile, std::uint64_t nFileSize)
{
    lua_State* L = m_progress.GetState();
    CLUAStatusDlgReport report;
    report.strTitle = GetNotificationMessage(L, m_bMove ? "MSG_MOVING" : "MSG_COPYING");
    report.SetStatusText(GetNotificationMessage(L, "MSG_TO_CAP") + ": " + AbbreviatePath(pszDestination, 45));
    report.SetMessage(GetNotificationMessage(L, "MSG_FROM_CAP") + ": " + AbbreviatePath(pszSource, 45));
    report.SetMeterPos(ProgressPercent(nDoneAll, nTotal));
    if (m_progress.Report(m_bHasCallback, -1, {pszSource, pszDestination, nDoneAll, nTotal, nDoneFile, nFileSize},
                          report))
        return 1;
    // Setting m_nStopped, which the constructor made m_pStop point at, is what keeps later files
    // from being tried; the 0 returned only answers for this step.
    m_nStopped = 1;
    return 0;
}
