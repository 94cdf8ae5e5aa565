// The print job's driver (see KoPrintBase.h).
#include "services/KoPrintBase.h"

#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

namespace {

// The dialog offers no selection, page range or print-to-file choices.
constexpr DWORD kPrintDialogFlags = PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;
constexpr UINT kAppTitleString = 0xE000;

HWND GetDialogOwner()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
}

CString GetAppTitle()
{
    char buffer[256] = {};
    // The size passed is the buffer's capacity in characters, and the returned length builds the
    // string so no terminator scan is needed.
    const int nLength = ::LoadStringA(AfxGetInstanceHandle(), kAppTitleString, buffer, sizeof(buffer));
    return nLength > 0 ? CString(buffer, nLength) : CString();
}

}  // namespace

BOOL CKoPrintBase::BeginPrinting(CDC*, CPrintInfo*)
{
    return TRUE;
}

BOOL CKoPrintBase::PrintPage(CDC*, CPrintInfo*)
{
    return TRUE;
}

void CKoPrintBase::EndPrinting(CDC*, CPrintInfo*) {}

BOOL CKoPrintBase::PreparePrinting(CPrintInfo* pInfo)
{
    PRINTDLGA& pd = pInfo->m_pd;
    if (pd.nMaxPage < pd.nMinPage)
        pd.nMaxPage = pd.nMinPage;
    // The dialog is owned by the main window when there is one, otherwise by no window.
    pd.hwndOwner = GetDialogOwner();
    const DWORD dwFlags = pd.Flags | PD_RETURNDC;
    // The default printer's settings, without a dialog.
    pd.Flags = dwFlags | PD_RETURNDEFAULT;
    const BOOL bDefault = ::PrintDlgA(&pd);
    pd.Flags = dwFlags;
    // The dialog shows when there is no default printer or when the job is not direct; any device
    // context from the default query is deleted first so it is not leaked when the dialog returns
    // a new one.
    if (!bDefault || !pInfo->m_bDirect) {
        if (pd.hDC != nullptr) {
            ::DeleteDC(pd.hDC);
            pd.hDC = nullptr;
        }
        // The dialog, with the default printer chosen when there is one.
        if (!::PrintDlgA(&pd)) {
            // An extended error of zero means the user closed the dialog; any other error is
            // treated as no printer.
            m_prepareFailure = ::CommDlgExtendedError() == 0 ? PrintOutcome::Cancelled : PrintOutcome::NoPrinter;
            return FALSE;
        }
    }
    // If no device context results despite success, the failure reported is NoPrinter.
    m_prepareFailure = PrintOutcome::NoPrinter;
    return pd.hDC != nullptr;
}

PrintOutcome CKoPrintBase::Print()
{
    CPrintInfo info;
    info.m_pd.Flags = kPrintDialogFlags;
    BOOL bOk = PreparePrinting(&info);
    PrintOutcome outcome = bOk ? PrintOutcome::Printed : m_prepareFailure;
    // The printer context now belongs to dc; clearing the field leaves dc as its only holder, and
    // this method deletes it at the end.
    CDC dc(bOk ? info.m_pd.hDC : nullptr);
    info.m_pd.hDC = nullptr;
    if (bOk) {
        info.m_bContinuePrinting = TRUE;
        const CString strTitle = GetAppTitle();
        DOCINFOA docInfo{};
        docInfo.cbSize = sizeof(docInfo);
        docInfo.lpszDocName = strTitle;
        bOk = ::StartDocA(dc, &docInfo) > 0;
        // The drawing rectangle is the printable area in device pixels.
        info.m_rectDraw = CRect(0, 0, ::GetDeviceCaps(dc, HORZRES), ::GetDeviceCaps(dc, VERTRES));
        if (bOk)
            BeginPrinting(&dc, &info);
        // One page is printed for each number in the range; the loop stops as soon as EndPage
        // fails.
        for (UINT nPage = info.GetMinPage(); bOk && nPage <= info.GetMaxPage(); ++nPage) {
            ::StartPage(dc);
            info.m_nCurPage = nPage;
            // A page that prints nothing marks the outcome but does not stop the job.
            if (!PrintPage(&dc, &info))
                outcome = PrintOutcome::ObjectsMissing;
            bOk = ::EndPage(dc) > 0;
        }
        if (!bOk)
            outcome = PrintOutcome::Failed;
    }
    // EndPrinting is called on every path, even when preparing failed and dc has no context.
    EndPrinting(&dc, &info);
    if (dc.m_hDC != nullptr) {
        // A job that failed anywhere is aborted instead of ended, so the spooler drops it.
        if (bOk)
            ::EndDoc(dc);
        else
            ::AbortDoc(dc);
        ::DeleteDC(dc.m_hDC);
    }
    return outcome;
}
