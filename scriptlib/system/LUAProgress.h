// The progress contract of the script jobs (copy, move, delete, install, search, zip): a job's hook
// either calls the script's callback or, without one, drives the status dialog through the scripts'
// StatusDlg table. Either way the script can stop the job, and the hook leaves the status that the
// library function reports (1027, 1028 or 1029).
//
// A job keeps one CLUAProgress for the whole library call and asks it once per hook call:
//
//     CLUAStatusDlgReport report;                    // captions fetched first
//     report.strTitle = GetNotificationMessage(L, "MSG_DELETING");
//     report.SetMessage(CFileInfoArray::AbbreviatePath(strPath, 55));
//     report.SetMeterPos(ProgressPercent(nDone, nFound));
//     return m_progress.Report(m_bHasCallback, -1, {strPath, nDone, nFound}, report);
//
// The callback index is a Lua stack index of the library function's frame: -1 is its last
// argument, -2 the one before, a positive index a fixed argument.
//
// Nothing a hook does raises a script error while the job's objects live (open files, temporary
// files, transfers): the callback and every StatusDlg function run in protected mode, their
// lookups by name inside the protected call, and a callback's error is kept in the interpreter
// and shown only once the job is gone. So a library function that runs a job has its row wrap its
// body in ShowingCallbackErrors:
//
//     {"Copy", LibraryFunction<ShowingCallbackErrors<CopyOrMove<false>>, 2>},
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "core/LibraryCall.h"
#include "platform/classlib/text.h"

struct lua_State;

inline constexpr int kStatusCallbackCancelled = 1027;    // callback answered false, or cancelled
inline constexpr int kStatusCallbackError = 1028;        // the callback raised an error
inline constexpr int kStatusCallbackNotFunction = 1029;  // no function at the callback's position


// done x 100 / total, truncated; a total of 0 shows a full meter.
uint32_t ProgressPercent(uint64_t nDone, uint64_t nTotal);

// One value handed to a callback: a text or a number.
class CLUAProgressValue {
public:
    CLUAProgressValue(const char* pszText) : m_pszText(pszText != nullptr ? pszText : "") {}
    CLUAProgressValue(const CString& strText) : m_pszText(strText) {}
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    CLUAProgressValue(T number) : m_dNumber(static_cast<double>(number))
    {
    }

    void Push(lua_State* L) const;

private:
    const char* m_pszText = nullptr;  // null for a number
    double m_dNumber = 0;
};

// What the status dialog shows for one hook call; the parts not set are not called.
struct CLUAStatusDlgReport {
    CString strTitle;
    bool bStatusText = false;
    CString strStatusText;
    bool bMessage = false;
    CString strMessage;
    bool bMeterPos = false;
    double dMeterPos = 0;

    void SetStatusText(const CString& strText)
    {
        bStatusText = true;
        strStatusText = strText;
    }
    void SetMessage(const CString& strText)
    {
        bMessage = true;
        strMessage = strText;
    }
    void SetMeterPos(double dPos)
    {
        bMeterPos = true;
        dMeterPos = dPos;
    }
};

class CLUAProgress {
public:
    explicit CLUAProgress(lua_State* L) : m_L(L) {}

    lua_State* GetState() const { return m_L; }
    // 0 until a hook stopped the job; then 1027, 1028 or 1029.
    int GetStatus() const { return m_nStatus; }

    // One hook call: with a callback, CallCallback; else, while the status dialog shows,
    // DriveStatusDlg; else "continue". True continues, false stops the job.
    bool Report(bool bHasCallback, int nCallbackIndex, std::initializer_list<CLUAProgressValue> args,
                const CLUAStatusDlgReport& report);

    // Calls the value at the stack index with the arguments in protected mode, one result. Not a
    // function: 1029. An error: 1028, its text kept for the engine's error report unless it is
    // exactly "__NOREPORT__" (ShowKeptCallbackErrors shows it). The boolean false: 1027. Any other
    // result continues. The stack is left as it was.
    bool CallCallback(int nCallbackIndex, std::initializer_list<CLUAProgressValue> args);

    // Looks up the global StatusDlg and, when it is a table, calls its SetTitle, SetStatusText,
    // SetMessage and SetMeterPos (the parts set, each only when it is a function), then
    // IsCancelled: true gives 1027. Each lookup runs in protected mode with its call (a script's
    // metamethods may run); an error anywhere is dropped and counts as a missing function.
    bool DriveStatusDlg(const CLUAStatusDlgReport& report);

private:
    lua_State* m_L;
    int m_nStatus = 0;
};

// The callback errors kept so far and not yet shown.
int CountKeptCallbackErrors(lua_State* L);
// Shows the callback errors kept after the first nFirst, in the order they came, through the
// engine's error report, and forgets them.
void ShowKeptCallbackErrors(lua_State* L, int nFirst);

// A library function's body that runs a job, with the callback errors of its job shown after the
// body returned: its job and everything the job held (files, handles) are gone by then. What is
// shown and the status reported stay as they were; only the moment moves.
template <int (*Body)(lua_State*, CScriptArgs)>
int ShowingCallbackErrors(lua_State* L, CScriptArgs args)
{
    const int nKept = CountKeptCallbackErrors(L);
    const int nStatus = Body(L, args);
    ShowKeptCallbackErrors(L, nKept);
    return nStatus;
}
