// Starting a program through the process call.
#include <windows.h>

#include <vector>

#include "util/ProcessWait.h"
#include "util/RunProgram.h"

int ShowCommandForWindowMode(int nMode)
{
    switch (nMode) {
    case 0: return SW_SHOWNORMAL;
    case 1: return SW_SHOWMINIMIZED;
    case 2: return SW_SHOWMAXIMIZED;
    case 3: return SW_HIDE;
    default: return nMode;
    }
}

int RunProgram(uint32_t& nProcessId, const char* pszProgram, const char* pszArguments,
               const char* pszFolder, bool bWait, int nWindowMode, uint32_t* pExitCode)
{
    // Cleared first, so that every early return leaves the id 0.
    nProcessId = 0;
    CString strCommandLine;
    // A line that is too long is reported as the system's own too-long error, without calling
    // CreateProcessA.
    if (!BuildProgramCommandLine(pszProgram, pszArguments, strCommandLine))
        return kErrorCommandLineTooLong;
    // The process call may write into its command line.
    std::vector<char> commandLine(strCommandLine.GetString(),
                                  strCommandLine.GetString() + strCommandLine.GetLength() + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // STARTF_USESHOWWINDOW makes CreateProcessA pass on wShowWindow, the show command of the
    // window mode.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(ShowCommandForWindowMode(nWindowMode));
    PROCESS_INFORMATION process = {};
    // A null or empty folder becomes null, so the child starts in the caller's current folder.
    const bool bFolder = pszFolder != nullptr && *pszFolder != '\0';
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                          nullptr, bFolder ? pszFolder : nullptr, &startup, &process))
        return static_cast<int>(::GetLastError());
    nProcessId = process.dwProcessId;
    if (bWait) {
        DWORD dwExitCode = 0;
        // The exit code is asked for only when the caller wants it; dwExitCode starts at 0 and is
        // copied out as the wait leaves it.
        WaitForProcessWithMessages(process.hProcess, pExitCode != nullptr ? &dwExitCode : nullptr);
        if (pExitCode != nullptr)
            *pExitCode = dwExitCode;
    }
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    // Once the process has started, the result is 0 whether or not it was waited for; the
    // program's own outcome is carried by the exit code.
    return 0;
}
