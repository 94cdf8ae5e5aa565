/*
 * Lists the top-level windows as CWindowInfo records. EnumerateWindows first gathers every handle
 * through EnumWindows into a CollectedWindows. It then turns each handle into a record with
 * MakeRecord, which applies IsListedWindow and reads the title, the owning process's image path
 * and the formatted handle. The result is null when gathering fails or memory runs out.
 */
#include "util/KoWindowFinder.h"

#include <windows.h>

#include <new>

namespace {

// Every top-level window, collected by the enumeration callback; a failed collection ends it.
struct CollectedWindows {
    std::vector<HWND> windows;
    // Set by the callback when push_back throws; EnumerateWindows then returns null rather than a
    // partial list.
    bool bFailed = false;
};

// The CollectedWindows arrives through lParam. Returning FALSE stops EnumWindows, so the first
// failed push ends the enumeration, and catch (...) keeps exceptions from crossing the system
// callback.
BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam)
{
    auto* pCollected = reinterpret_cast<CollectedWindows*>(lParam);
    try {
        pCollected->windows.push_back(hWnd);
        return TRUE;
    } catch (...) {
        pCollected->bFailed = true;
        return FALSE;
    }
}

// The full image path of the process; empty when it has ended or cannot be asked.
CString ProcessImageFile(DWORD dwProcessId)
{
    char szPath[MAX_PATH * 4] = "";
    // A zero id, as GetWindowThreadProcessId leaves it when it finds no process, gives an empty
    // path.
    if (dwProcessId == 0)
        return CString();
    // The own process is read without opening a handle; a length equal to the buffer size means
    // the path was cut, so it gives empty.
    if (dwProcessId == ::GetCurrentProcessId()) {
        const DWORD dwLength = ::GetModuleFileNameA(nullptr, szPath, sizeof szPath);
        return dwLength > 0 && dwLength < sizeof szPath ? CString(szPath) : CString();
    }
    HANDLE hProcess = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwProcessId);
    if (hProcess == nullptr)
        return CString();
    // In-out: the buffer size goes in, and the characters written (without the terminator) come
    // out as the CString length.
    DWORD dwLength = sizeof szPath;
    const BOOL bFound = ::QueryFullProcessImageNameA(hProcess, 0, szPath, &dwLength);
    ::CloseHandle(hProcess);
    return bFound ? CString(szPath, static_cast<int>(dwLength)) : CString();
}

// The window's record when it is listed, else null.
CWindowInfo* MakeRecord(HWND hWnd, bool bVisibleOnly)
{
    const bool bOwned = ::GetWindow(hWnd, GW_OWNER) != nullptr;
    const bool bVisibleStyle = (::GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    // With bVisibleOnly, owned or non-WS_VISIBLE windows are dropped before the title and process
    // lookups; IsListedWindow still receives the same facts for the final decision.
    if (bVisibleOnly && (bOwned || !bVisibleStyle))
        return nullptr;
    char szTitle[kWindowTitleLimit + 1] = "";
    const int nLength = ::GetWindowTextA(hWnd, szTitle, sizeof szTitle);
    const CString strTitle(szTitle, nLength > 0 ? nLength : 0);
    if (!IsListedWindow(bVisibleOnly, bOwned, bVisibleStyle, strTitle))
        return nullptr;
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    // Only the low 32 bits of the handle are formatted.
    const auto nHandle = static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(hWnd));
    // The caller owns the returned record.
    return new CWindowInfo(strTitle, ProcessImageFile(dwProcessId), FormatWindowHandle(nHandle));
}

}  // namespace

std::unique_ptr<CWindowInfoList> CKoWindowFinder::EnumerateWindows(bool bVisibleOnly) const
{
    try {
        CollectedWindows collected;
        ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&collected));
        if (collected.bFailed)
            return nullptr;
        auto pList = std::make_unique<CWindowInfoList>();
        for (HWND hWnd : collected.windows) {
            // The unique_ptr frees the record if AddTail throws; ownership passes to the list only
            // after AddTail returns.
            std::unique_ptr<CWindowInfo> pRecord(MakeRecord(hWnd, bVisibleOnly));
            if (pRecord != nullptr) {
                pList->AddTail(pRecord.get());
                pRecord.release();
            }
        }
        return pList;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
