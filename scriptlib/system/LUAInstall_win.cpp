/*
 * Reports File.Install's copy progress, with both paths shortened to 45 characters, to the
 * progress callback at m_nProgressIndex or to the status dialog. Before a file is replaced, it
 * asks the overwrite callback.
 */
#include "scriptlib/system/LUAInstall.h"

#include "core/ScriptGlobals.h"
#include "util/KoLUACopyFiles.h"

int CLUAInstall::OnProgress(const char* pszSource, const char* pszDestination, std::uint64_t nDone,
                            std::uint64_t nTotal)
{
    lua_State* L = m_progress.GetState();
    // Without an interpreter state there is nowhere to report, so the copy continues (1).
    if (L == nullptr)
        return 1;
    CLUAStatusDlgReport report;
    report.strTitle = GetNotificationMessage(L, "MSG_INSTALLING");
    report.SetStatusText(GetNotificationMessage(L, "MSG_TO_CAP") + ": " +
                         CKoLUACopyFiles::AbbreviatePath(pszDestination, 45));
    report.SetMessage(GetNotificationMessage(L, "MSG_FROM_CAP") + ": " +
                      CKoLUACopyFiles::AbbreviatePath(pszSource, 45));
    report.SetMeterPos(ProgressPercent(nDone, nTotal));
    return m_progress.Report(m_bHasProgressCallback, m_nProgressIndex, {pszSource, pszDestination, nDone, nTotal},
                             report)
               ? 1
               : 0;
}

int CLUAInstall::OnAskOverwrite(const char* pszSource, const char* pszDestination)
{
    if (m_progress.GetState() == nullptr || !m_bHasOverwriteCallback)
        return 1;
    // A true answer replaces the existing file (1); a false one keeps it (0).
    return m_progress.CallCallback(-1, {pszSource, pszDestination}) ? 1 : 0;
}
