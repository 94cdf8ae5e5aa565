// Texts, numbers and status codes of the internet transfers' progress hooks.
#include "scriptlib/system/TransferProgressText.h"

#include "core/ScriptGlobals.h"
#include "util/KoWinInetFunctions.h"

namespace {

// Results below resultNoRemoteFile are shifted by 1 and the others by 2, so the unmapped result 10
// leaves no gap in the status codes.
constexpr int kFirstTransferStatus = 2500;  // result 1; result 10 has no status, 11 is 2509
constexpr std::uint64_t kKilobyte = 1024;
constexpr std::uint64_t kMegabyte = 1048576;

// Whether the library's transfers produce the result (1 to 19 but 10).
bool IsMappedResult(TransferLibrary library, int nResult)
{
    using T = CKoWinInetFunctions;
    // Results not listed here, such as 0 or 10, fall to the default and are passed on unchanged by
    // MapTransferResult.
    switch (nResult) {
    case T::resultNoSession:
    case T::resultNoConnection:
    case T::resultNoDestination:
    case T::resultReadFailed:
    case T::resultWriteFailed:
    case T::resultCancelled:
        return true;
    case T::resultNoRemoteFile:
        return library == TransferLibrary::FTPWI;
    case T::resultNoRequest:
    case T::resultSendFailed:
    case T::resultBadStatus:
    case T::resultOutOfMemory:
    case T::resultProxyUserName:
    case T::resultProxyPassword:
    case T::resultStatus400:
    case T::resultStatus403:
    case T::resultStatus404:
    case T::resultStatus500:
    case T::resultStatus503:
        return library == TransferLibrary::HTTP;
    default:
        return false;
    }
}

// Both counts are divided by the same unit and printed with one decimal. For example, 1536 of 3072
// bytes in kilobytes gives "1.5 <caption>/3.0 <caption>".
CString UnitText(std::uint64_t nDone, std::uint64_t nTotal, std::uint64_t nUnit, const CString& strUnit)
{
    CString strText;
    strText.Format("%0.1f %s/%0.1f %s", static_cast<double>(nDone) / static_cast<double>(nUnit),
                   strUnit.GetString(), static_cast<double>(nTotal) / static_cast<double>(nUnit),
                   strUnit.GetString());
    return strText;
}

}  // namespace

int MapTransferResult(TransferLibrary library, int nResult)
{
    if (!IsMappedResult(library, nResult))
        return nResult;
    // Worked cases: result 1 gives 2500 + 1 - 1 = 2500, result 9 gives 2508, and result 12 gives
    // 2500 + 12 - 2 = 2510.
    return kFirstTransferStatus + nResult - (nResult < CKoWinInetFunctions::resultNoRemoteFile ? 1 : 2);
}

int TransferStatus(TransferLibrary library, int nCallbackStatus, int nResult)
{
    // A nonzero status from the hook wins over whatever result the transfer ended with.
    return nCallbackStatus != 0 ? nCallbackStatus : MapTransferResult(library, nResult);
}

std::uint32_t TransferPercent(std::uint64_t nDone, std::uint64_t nTotal)
{
    // The guard keeps a zero total from dividing by zero. Otherwise, for example, 50 of 200 bytes
    // gives 25.
    if (nTotal == 0)
        return 0;
    // In long double: done x 100 could overflow 64 bits.
    return static_cast<std::uint32_t>(static_cast<long double>(nDone) * 100 / static_cast<long double>(nTotal));
}

// Reads all eight captions in one place, so the report builders below work without a lua_State.
CDownloadCaptions ReadDownloadCaptions(lua_State* L)
{
    CDownloadCaptions captions;
    captions.strBytes = GetNotificationMessage(L, "MSG_SIZE_BYTES");
    captions.strMegabytes = GetNotificationMessage(L, "MSG_SIZE_MEGABYTES");
    captions.strKilobytes = GetNotificationMessage(L, "MSG_SIZE_KILOBYTES");
    captions.strDownloading = GetNotificationMessage(L, "MSG_DOWNLOADING");
    captions.strSaving = GetNotificationMessage(L, "MSG_SAVING");
    captions.strFrom = GetNotificationMessage(L, "MSG_FROM");
    captions.strEstimatedTimeLeft = GetNotificationMessage(L, "MSG_ESTIMATED_TIME_LEFT");
    captions.strKBPerSec = GetNotificationMessage(L, "MSG_KB_PER_SEC");
    return captions;
}

CString TransferSizeText(std::uint64_t nDone, std::uint64_t nTotal, const CDownloadCaptions& captions)
{
    // Both tests are strict. A total of exactly 1048576 bytes is shown in kilobytes (1024.0), and
    // exactly 1024 bytes is shown in bytes.
    if (nTotal > kMegabyte)
        return UnitText(nDone, nTotal, kMegabyte, captions.strMegabytes);
    if (nTotal > kKilobyte)
        return UnitText(nDone, nTotal, kKilobyte, captions.strKilobytes);
    // In bytes the counts are whole numbers, so no decimal is printed.
    CString strText;
    strText.Format("%llu %s/%llu %s", static_cast<unsigned long long>(nDone), captions.strBytes.GetString(),
                   static_cast<unsigned long long>(nTotal), captions.strBytes.GetString());
    return strText;
}

CLUAStatusDlgReport DownloadStatusDlgReport(const CDownloadCaptions& captions, const CString& strRemoteFile,
                                            const CString& strServer, const CTransferProgress& progress)
{
    CLUAStatusDlgReport report;
    report.strTitle = captions.strDownloading;
    CString strStatusText;
    // The rate is printed as given, with two decimals, and is not converted.
    strStatusText.Format("%s %s %s %s (%0.2f %s)", captions.strSaving.GetString(), strRemoteFile.GetString(),
                         captions.strFrom.GetString(), strServer.GetString(), progress.dRate,
                         captions.strKBPerSec.GetString());
    report.SetStatusText(strStatusText);
    // A report that carries a status text shows that text in place of the time left and size.
    if (!progress.strStatus.IsEmpty())
        report.SetMessage(progress.strStatus);
    else
        report.SetMessage(captions.strEstimatedTimeLeft + " " + progress.strTimeLeft + " (" +
                          TransferSizeText(progress.nDone, progress.nTotal, captions) + ")");
    // The meter is still set from the byte counts, so it reads 0 while the total is 0.
    report.SetMeterPos(TransferPercent(progress.nDone, progress.nTotal));
    return report;
}

CSizeQueryCaptions ReadSizeQueryCaptions(lua_State* L)
{
    CSizeQueryCaptions captions;
    captions.strFrom = GetNotificationMessage(L, "MSG_FROM");
    captions.strReading = GetNotificationMessage(L, "MSG_READING");
    captions.strQuerying = GetNotificationMessage(L, "MSG_QUERYING_INTERNET");
    return captions;
}

CLUAStatusDlgReport SizeQueryStatusDlgReport(const CSizeQueryCaptions& captions, const CString& strRemoteFile,
                                             const CString& strServer, const CString& strStatus)
{
    CLUAStatusDlgReport report;
    report.strTitle = captions.strQuerying;
    CString strStatusText;
    strStatusText.Format("%s %s %s %s", captions.strReading.GetString(), strRemoteFile.GetString(),
                         captions.strFrom.GetString(), strServer.GetString());
    report.SetStatusText(strStatusText);
    report.SetMessage(strStatus);
    // A size query carries no byte counts, so the meter stays at 0.
    report.SetMeterPos(0);
    return report;
}
