// A small service program for the Service library's test. It runs as an own-process service,
// accepts stop, pause and continue and reports every state it passes. At start it writes its
// start arguments, one a line, to its own path + ".args". With the start argument "-slowstop" it
// stays STOP_PENDING for three seconds before it reports STOPPED. Left alone it stops by itself
// after two minutes, so that a test that fails halfway leaves nothing running. Started by hand
// (not by the service control manager) it exits with 1.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

SERVICE_STATUS_HANDLE g_hStatus = nullptr;
SERVICE_STATUS g_status = {};
HANDLE g_hStopEvent = nullptr;

void Report(DWORD dwState)
{
    const bool bPending = dwState == SERVICE_START_PENDING || dwState == SERVICE_STOP_PENDING ||
                          dwState == SERVICE_PAUSE_PENDING || dwState == SERVICE_CONTINUE_PENDING;
    g_status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    g_status.dwCurrentState = dwState;
    g_status.dwControlsAccepted =
        dwState == SERVICE_START_PENDING || dwState == SERVICE_STOP_PENDING || dwState == SERVICE_STOPPED
            ? 0
            : SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_PAUSE_CONTINUE;
    g_status.dwWin32ExitCode = NO_ERROR;
    g_status.dwCheckPoint = bPending ? g_status.dwCheckPoint + 1 : 0;
    g_status.dwWaitHint = bPending ? 5000 : 0;
    ::SetServiceStatus(g_hStatus, &g_status);
}

DWORD WINAPI Handler(DWORD dwControl, DWORD, void*, void*)
{
    switch (dwControl) {
    case SERVICE_CONTROL_STOP:
        Report(SERVICE_STOP_PENDING);
        ::SetEvent(g_hStopEvent);
        return NO_ERROR;
    case SERVICE_CONTROL_PAUSE:
        Report(SERVICE_PAUSE_PENDING);
        Report(SERVICE_PAUSED);
        return NO_ERROR;
    case SERVICE_CONTROL_CONTINUE:
        Report(SERVICE_CONTINUE_PENDING);
        Report(SERVICE_RUNNING);
        return NO_ERROR;
    case SERVICE_CONTROL_INTERROGATE:
        Report(g_status.dwCurrentState);
        return NO_ERROR;
    default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
}

// Writes the arguments after the service name; true when "-slowstop" is among them.
bool WriteArguments(DWORD dwCount, char** ppszArguments)
{
    char szPath[MAX_PATH + 8] = {};
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::strcat(szPath, ".args");
    bool bSlowStop = false;
    FILE* pFile = std::fopen(szPath, "wb");
    for (DWORD i = 1; i < dwCount; ++i) {
        if (pFile != nullptr)
            std::fprintf(pFile, "%s\n", ppszArguments[i]);
        bSlowStop = bSlowStop || std::strcmp(ppszArguments[i], "-slowstop") == 0;
    }
    if (pFile != nullptr)
        std::fclose(pFile);
    return bSlowStop;
}

void WINAPI ServiceMain(DWORD dwCount, char** ppszArguments)
{
    g_hStatus = ::RegisterServiceCtrlHandlerExA(dwCount > 0 ? ppszArguments[0] : "", Handler, nullptr);
    if (g_hStatus == nullptr)
        return;
    Report(SERVICE_START_PENDING);
    g_hStopEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const bool bSlowStop = WriteArguments(dwCount, ppszArguments);
    Report(SERVICE_RUNNING);
    ::WaitForSingleObject(g_hStopEvent, 120000);
    if (bSlowStop) {
        Report(SERVICE_STOP_PENDING);
        ::Sleep(3000);
    }
    Report(SERVICE_STOPPED);
}

}  // namespace

int main()
{
    char szName[] = "";
    const SERVICE_TABLE_ENTRYA table[] = {{szName, ServiceMain}, {nullptr, nullptr}};
    return ::StartServiceCtrlDispatcherA(table) ? 0 : 1;
}
