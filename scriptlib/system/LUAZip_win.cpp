/*
 * Turns each progress call of a zip or unzip job into one CLUAProgress report, which carries both
 * a status dialog report and the item, percent and selector for the callback. Selector 0 sets the
 * status text and clears the message; any other selector sets only the message. The report's
 * answer becomes 1 to go on or 0 to stop, and the stop status stays in m_progress for
 * GetCallbackStatus.
 */
#include "scriptlib/system/LUAZip.h"

#include "util/FileInfo.h"

namespace {

// A positive stack index, so the callback stays the sixth argument however many arguments follow
// it.
constexpr int kZipCallbackArgument = 6;
constexpr char kExtractingPrefix[] = "Extracting: ";

} // namespace

CLUAZip::CLUAZip(lua_State* L, bool bHasCallback) : m_bHasCallback(bHasCallback), m_progress(L) {}

int CLUAZip::OnProgress(LPCTSTR lpszItem, int nPercent, int nSelector)
{
    CLUAStatusDlgReport report;
    report.strTitle = "Zipping";
    if (nSelector == 0) {
        report.SetStatusText(lpszItem);
        report.SetMessage("");
    } else {
        report.SetMessage(lpszItem);
    }
    report.SetMeterPos(nPercent);
    return m_progress.Report(m_bHasCallback, kZipCallbackArgument, {lpszItem, nPercent, nSelector},
                             report)
               ? 1
               : 0;
}

CLUAUnZip::CLUAUnZip(lua_State* L, bool bHasCallback) : m_bHasCallback(bHasCallback), m_progress(L)
{
}

int CLUAUnZip::OnProgress(LPCTSTR lpszItem, int nPercent, int nSelector)
{
    CLUAStatusDlgReport report;
    report.strTitle = "Extracting";
    if (nSelector == 0) {
        report.SetStatusText(lpszItem);
        report.SetMessage("");
    } else {
        CString strItem(lpszItem);
        // The prefix is 12 characters (sizeof counts the terminator, hence the minus 1).
        // "Extracting: a.txt" becomes "a.txt", so adding the prefix back never doubles it.
        if (strItem.Left(sizeof kExtractingPrefix - 1) == kExtractingPrefix)
            strItem = strItem.Mid(sizeof kExtractingPrefix - 1);
        report.SetMessage(CFileInfoArray::AbbreviatePath(kExtractingPrefix + strItem, 55));
    }
    report.SetMeterPos(nPercent);
    return m_progress.Report(m_bHasCallback, -1, {lpszItem, nPercent, nSelector}, report) ? 1 : 0;
}
