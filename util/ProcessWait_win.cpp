// The process wait: the thread sleeps until the process ends or a message arrives.
#include "util/ProcessWait.h"

#include "util/MessagePump.h"

void WaitForProcessWithMessages(HANDLE hProcess, DWORD* pExitCode)
{
    for (;;) {
        const DWORD dwResult = ::MsgWaitForMultipleObjectsEx(1, &hProcess, INFINITE, QS_ALLINPUT,
                                                            MWMO_INPUTAVAILABLE);
        if (dwResult != WAIT_OBJECT_0 + 1)
            break;  // the process ended, or the wait failed
        // Mouse moves and left-button clicks are dropped so that the page cannot be clicked.
        if (!PumpWaitingMessages(PumpRule::DropClicks))
            return;
    }
    if (pExitCode != nullptr)
        ::GetExitCodeProcess(hProcess, pExitCode);
}
