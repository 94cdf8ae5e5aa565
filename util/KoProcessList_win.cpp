// The process list through the process-status interface; the full image name query is looked up
// at run time.
#include <windows.h>
#include <psapi.h>

#include "util/KoProcessList.h"

namespace {

using QueryFullProcessImageNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);

// Lists process IDs, names processes and ends them. The snapshot grows its buffer until the system
// returns fewer bytes than it was given. Naming opens a process for querying and memory reading,
// and uses the full image name function when kernel32 exports it; otherwise it uses the file name
// of the first listed module. IDs 0 and 2 get fixed names when they cannot be opened, and empty
// names when they open but yield none.
QueryFullProcessImageNameFn FullImageNameQuery()
{
    HMODULE hKernel = ::GetModuleHandleA("kernel32.dll");
    return hKernel != nullptr ? reinterpret_cast<QueryFullProcessImageNameFn>(reinterpret_cast<void*>(
                                    ::GetProcAddress(hKernel, "QueryFullProcessImageNameA")))
                              : nullptr;
}

// The name of a process that has none to read: the idle and the system process keep theirs.
bool NameOfUnreadable(std::uint32_t nProcessId, const char* pszIdle, const char* pszSystem, CString& strPath)
{
    // Only IDs 0 and 2 are named here; any other ID returns false and leaves strPath unchanged.
    if (nProcessId == 0)
        strPath = pszIdle;
    else if (nProcessId == 2)
        strPath = pszSystem;
    else
        return false;
    return true;
}

}  // namespace

ProcessSnapshotResult TakeProcessSnapshot(std::vector<std::uint32_t>& ids)
{
    std::vector<DWORD> buffer(1024);
    for (;;) {
        DWORD dwBytes = 0;
        const auto dwSize = static_cast<DWORD>(buffer.size() * sizeof(DWORD));
        if (!::EnumProcesses(buffer.data(), dwSize, &dwBytes))
            return ProcessSnapshotResult::kNotTaken;
        // A full buffer may have cut the list short, so only a reply smaller than the buffer is
        // known to be complete. For example, 1024 slots returning 4096 bytes double to 2048 slots
        // and the call is retried.
        if (dwBytes < dwSize) {
            buffer.resize(dwBytes / sizeof(DWORD));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    if (buffer.empty())
        return ProcessSnapshotResult::kNotUsable;
    ids.assign(buffer.begin(), buffer.end());
    return ProcessSnapshotResult::kTaken;
}

bool GetProcessImagePath(std::uint32_t nProcessId, CString& strPath)
{
    char szPath[MAX_PATH] = {};
    // The result of GetModuleFileNameA is not checked, so a failure here still gives true with an
    // empty path.
    if (nProcessId == ::GetCurrentProcessId()) {
        ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
        strPath = szPath;
        return true;
    }
    HANDLE hProcess = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, nProcessId);
    if (hProcess == nullptr)
        return NameOfUnreadable(nProcessId, "System Idle Process", "System", strPath);
    bool bNamed = false;
    if (const auto pfnQuery = FullImageNameQuery(); pfnQuery != nullptr) {
        DWORD dwSize = MAX_PATH;
        // dwSize is in characters and limits the name to MAX_PATH; a name that does not fit fails
        // the query and falls to the rule for unreadable processes.
        bNamed = pfnQuery(hProcess, 0, szPath, &dwSize) != FALSE;
    } else {
        HMODULE hFirst = nullptr;
        DWORD dwNeeded = 0;
        // Only one handle fits, so only the first listed module is named, and dwNeeded is not
        // looked at.
        bNamed = ::EnumProcessModules(hProcess, &hFirst, sizeof hFirst, &dwNeeded) &&
                 ::GetModuleFileNameExA(hProcess, hFirst, szPath, MAX_PATH) != 0;
    }
    ::CloseHandle(hProcess);
    if (bNamed) {
        strPath = szPath;
        return true;
    }
    // The process opened but could not be named: IDs 0 and 2 get an empty path and true, and any
    // other ID gets false.
    return NameOfUnreadable(nProcessId, "", "", strPath);
}

TerminateResult TerminateProcessById(std::uint32_t nProcessId)
{
    HANDLE hProcess = ::OpenProcess(PROCESS_TERMINATE, FALSE, nProcessId);
    if (hProcess == nullptr)
        return TerminateResult::kNotOpened;
    // The handle is closed whether or not the process ended.
    const BOOL bEnded = ::TerminateProcess(hProcess, 0);
    ::CloseHandle(hProcess);
    return bEnded ? TerminateResult::kEnded : TerminateResult::kFailed;
}
