// The progress hooks of the internet transfers.
#include "scriptlib/system/LUAKoWinInetFunctions.h"

#include "core/RuntimeDoc.h"
#include "scriptlib/system/TransferProgressText.h"
#include "util/MessagePump.h"

namespace {

// Without a runtime document this counts as no exit request, so the job then stops only on the
// script's own answer.
bool IsExitRequested(lua_State* L)
{
    const CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr && pDoc->IsExitRequested();
}

}  // namespace

// Runs the waiting application messages first, so an exit asked for while the transfer blocked is
// seen at this call. On an exit request it marks the transfer cancelled and returns false.
bool CLUAKoWinInetFunctions::PumpAndCheckExit()
{
    PumpWaitingMessages(PumpRule::ApplicationPump);
    if (!IsExitRequested(GetState()))
        return true;
    m_bCancelled = TRUE;
    return false;
}

// Without a callback the status dialog is driven directly, skipping the check in
// CLUAProgress::Report that it shows. An exit request found after the call also marks the transfer
// cancelled, but the return value stays the callback's or the dialog's answer.
bool CLUAKoWinInetFunctions::Report(std::initializer_list<CLUAProgressValue> args,
                                    const CLUAStatusDlgReport& report)
{
    const bool bContinue = m_bHasCallback ? m_progress.CallCallback(-1, args) : m_progress.DriveStatusDlg(report);
    if (!bContinue || IsExitRequested(GetState()))
        m_bCancelled = TRUE;
    return bContinue;
}

bool CLUAKoWinInetFunctionsDownload::OnProgress(uint64_t nTotal, uint64_t nDone, double dRate,
                                                uint32_t nSecondsLeft, const CString& strTimeLeft,
                                                const CString& strStatus)
{
    lua_State* L = GetState();
    if (L == nullptr || !PumpAndCheckExit())
        return true;
    CLUAStatusDlgReport report;
    // Captions are read and the dialog report is built only without a callback. The callback gets
    // the raw values instead, with done before total.
    if (!HasCallback()) {
        CTransferProgress progress;
        progress.nTotal = nTotal;
        progress.nDone = nDone;
        progress.dRate = dRate;
        progress.strTimeLeft = strTimeLeft;
        progress.strStatus = strStatus;
        report = DownloadStatusDlgReport(ReadDownloadCaptions(L), m_strFileName, m_strServer, progress);
    }
    return Report({nDone, nTotal, dRate, nSecondsLeft, strTimeLeft, strStatus},
                  report);
}

bool CLUAKoWinInetFunctionsGetSize::OnProgress(uint64_t, uint64_t, double, uint32_t, const CString&,
                                               const CString& strStatus)
{
    lua_State* L = GetState();
    // A call with an empty status text is skipped before any message pumping, and the numbers are
    // never used.
    if (L == nullptr || strStatus.IsEmpty() || !PumpAndCheckExit())
        return true;
    CLUAStatusDlgReport report;
    if (!HasCallback())
        report = SizeQueryStatusDlgReport(ReadSizeQueryCaptions(L), m_strFileName, m_strServer, strStatus);
    return Report({strStatus}, report);
}
