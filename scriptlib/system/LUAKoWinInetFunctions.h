// The transfer objects of the HTTP and FTPWI libraries with their progress reported to the
// script. While a transfer runs, each progress report pumps the message queue, stops the transfer
// when Application.Exit was called, and reports to the script's callback (the last argument the
// script passed) or, without one, to the status dialog through the scripts' StatusDlg table
// (whether or not it shows). A stop by either sets the transfer's cancel flag and leaves 1027,
// 1028 or 1029 as the callback status, which the library reports in place of the mapped result.
//
// A library function builds one on its stack for one call:
//
//     CLUAKoWinInetFunctionsDownload transfer(L, lua_isfunction(L, 6));
//     const int nResult = transfer.<operation>(...);
//     const int nStatus = TransferStatus(TransferLibrary::HTTP, transfer.GetCallbackStatus(), nResult);
#pragma once

#include <initializer_list>

#include "scriptlib/system/LUAProgress.h"
#include "util/KoWinInetFunctions.h"

struct lua_State;

// The part both hooks share: the has-callback flag, the callback status, the interpreter state and
// the pumping, exit and cancel rules around one report.
class CLUAKoWinInetFunctions : public CKoWinInetFunctions {
public:
    // A null state keeps the hook silent: it neither pumps nor reports.
    CLUAKoWinInetFunctions(lua_State* L, bool bHasCallback) : m_bHasCallback(bHasCallback), m_progress(L) {}

    // 0, or 1027, 1028 or 1029 once the hook cancelled the transfer.
    int GetCallbackStatus() const { return m_progress.GetStatus(); }

protected:
    lua_State* GetState() const { return m_progress.GetState(); }
    bool HasCallback() const { return m_bHasCallback; }
    // Pumps the waiting messages; when Application.Exit was called, sets the cancel flag and gives
    // false: the report then ends at once, answering "continue".
    bool PumpAndCheckExit();
    // Calls the callback with the arguments, or drives the status dialog with the report; then
    // sets the cancel flag when Application.Exit was called meanwhile or this report stopped the
    // transfer. True continues.
    bool Report(std::initializer_list<CLUAProgressValue> args, const CLUAStatusDlgReport& report);

private:
    bool m_bHasCallback;
    CLUAProgress m_progress;
};

// Downloads, form submissions and connection tests: every report reaches the script, byte counts
// included.
class CLUAKoWinInetFunctionsDownload : public CLUAKoWinInetFunctions {
public:
    using CLUAKoWinInetFunctions::CLUAKoWinInetFunctions;

    bool OnProgress(uint64_t nTotal, uint64_t nDone, double dRate, uint32_t nSecondsLeft,
                    const CString& strTimeLeft, const CString& strStatus) override;
};

// Size queries: only the reports that carry a status text reach the script.
class CLUAKoWinInetFunctionsGetSize : public CLUAKoWinInetFunctions {
public:
    using CLUAKoWinInetFunctions::CLUAKoWinInetFunctions;

    bool OnProgress(uint64_t nTotal, uint64_t nDone, double dRate, uint32_t nSecondsLeft,
                    const CString& strTimeLeft, const CString& strStatus) override;
};
