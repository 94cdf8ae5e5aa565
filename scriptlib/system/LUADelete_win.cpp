/*
 * Feeds the delete jobs' progress to the script. Both hook classes pass the path, the counts and
 * the dialog message to ReportDelete, which fills a status dialog report and hands it with the
 * callback arguments to CLUAProgress::Report. DeleteJobStatus then maps the finished job to a
 * script status.
 */
#include "scriptlib/system/LUADelete.h"

#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "scriptlib/system/FileCopyFunctions_win.h"

namespace {

// Clamps negative counts to 0 before the unsigned percentage: a count of -1 becomes 0.
uint64_t Count(std::int64_t n)
{
    return n > 0 ? static_cast<uint64_t>(n) : 0;
}

bool ReportDelete(CLUAProgress& progress, bool bHasCallback, const char* pszPath, const CString& strMessage,
                  std::int64_t nDone, std::int64_t nTotal)
{
    CLUAStatusDlgReport report;
    report.strTitle = GetNotificationMessage(progress.GetState(), "MSG_DELETING");
    report.SetMessage(strMessage);
    report.SetMeterPos(ProgressPercent(Count(nDone), Count(nTotal)));
    // The callback gets the signed counts as the engine gave them; only the meter uses the clamped
    // ones.
    return progress.Report(bHasCallback, -1, {pszPath, nDone, nTotal}, report);
}

}  // namespace

int CLUADelete::OnProgress(const char* pszShortPath, std::int64_t nDone, std::int64_t nTotal)
{
    return ReportDelete(m_progress, m_bHasCallback, pszShortPath, AbbreviatePath(pszShortPath, 55), nDone, nTotal)
               ? 1
               : 0;
}

int CLUAFolderDelete::OnProgress(const char* pszShortPath, std::int64_t nDone, std::int64_t nTotal)
{
    return ReportDelete(m_progress, m_bHasCallback, pszShortPath, pszShortPath, nDone, nTotal) ? 1 : 0;
}

int DeleteJobStatus(int nCallbackStatus, int nResult)
{
    // A stop by the hook outranks the engine's result: 1028 is returned even when nResult is
    // kDeleteFailed.
    if (nCallbackStatus != 0)
        return nCallbackStatus;
    switch (nResult) {
    case CKoLUADeleteFiles::kDeleteInvalidSource: return kStatusInvalidSource;
    case CKoLUADeleteFiles::kDeleteFailed: return kStatusDeleteFailed;
    default: return kStatusSuccess;
    }
}
