// The process wait: the thread sleeps until the process ends or a message arrives.
#include "util/ProcessWait.h"

void WaitForProcessWithMessages(HANDLE hProcess, DWORD* pExitCode, PumpRule rule)
{
    for (;;) {
        const DWORD dwResult = ::MsgWaitForMultipleObjectsEx(1, &hProcess, INFINITE, QS_ALLINPUT,
                                                            MWMO_INPUTAVAILABLE);
        if (dwResult != WAIT_OBJECT_0 + 1)
            break;  // the process ended, or the wait failed
        if (!PumpWaitingMessages(rule))
            return;
    }
    if (pExitCode != nullptr)
        ::GetExitCodeProcess(hProcess, pExitCode);
}
