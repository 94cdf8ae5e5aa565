// What the progress hooks of the internet transfers (HTTP and FTPWI libraries) show and report:
// the captions from the notification messages, the size text, the status-dialog texts of a
// download and of a size query, and the mapping of a
// transfer's result to the status code a library function reports. No Win32.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"
#include "scriptlib/system/LUAProgress.h"

struct lua_State;

// The library whose status codes a transfer result becomes.
enum class TransferLibrary { HTTP, FTPWI };

// The transfer result as a status code of the library (1-9 to 2500-2508, 11 to 2509 for FTPWI
// only, 12-19 to 2510-2517 for HTTP only); a result the library's transfers do not produce, and
// any result outside the table, is passed on unchanged.
int MapTransferResult(TransferLibrary library, int nResult);
// The status a library function reports: the hook's callback status when it is not 0, else the
// mapped transfer result.
int TransferStatus(TransferLibrary library, int nCallbackStatus, int nResult);

// One report of the transfer object to its progress hook.
struct CTransferProgress {
    std::uint64_t nTotal = 0;  // bytes
    std::uint64_t nDone = 0;   // bytes
    double dRate = 0;          // bytes per millisecond, shown as kilobytes per second
    CString strTimeLeft;       // "mm:ss", empty when unknown
    CString strStatus;         // empty on byte-count reports
};

// done x 100 / total, truncated; 0 when the total is 0.
std::uint32_t TransferPercent(std::uint64_t nDone, std::uint64_t nTotal);

// The captions of a download's status dialog; a key missing from the notification messages gives
// an empty caption.
struct CDownloadCaptions {
    CString strBytes;
    CString strMegabytes;
    CString strKilobytes;
    CString strDownloading;
    CString strSaving;
    CString strFrom;
    CString strEstimatedTimeLeft;
    CString strKBPerSec;
};
CDownloadCaptions ReadDownloadCaptions(lua_State* L);

// "done unit/total unit": in megabytes (one decimal) above 1048576 bytes in all, in kilobytes above
// 1024, else in bytes.
CString TransferSizeText(std::uint64_t nDone, std::uint64_t nTotal, const CDownloadCaptions& captions);

// What the status dialog shows for one download report: the downloading title; the saving caption,
// remote file, from caption, server and rate as the status text; the report's status text or else
// the estimated time left with the size text as the message; the percent on the meter.
CLUAStatusDlgReport DownloadStatusDlgReport(const CDownloadCaptions& captions, const CString& strRemoteFile,
                                            const CString& strServer, const CTransferProgress& progress);

// The captions of a size query's status dialog.
struct CSizeQueryCaptions {
    CString strFrom;
    CString strReading;
    CString strQuerying;
};
CSizeQueryCaptions ReadSizeQueryCaptions(lua_State* L);

// What the status dialog shows for one size-query report: the querying title, the reading caption,
// remote file, from caption and server as the status text, the report's status text as the
// message, the meter at 0.
CLUAStatusDlgReport SizeQueryStatusDlgReport(const CSizeQueryCaptions& captions, const CString& strRemoteFile,
                                             const CString& strServer, const CString& strStatus);
