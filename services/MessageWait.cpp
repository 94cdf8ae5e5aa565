#include "services/MessageWait.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

#include "util/MessagePump.h"

void WaitWithMessages(double dMilliseconds, PumpRule rule)
{
    if (dMilliseconds != dMilliseconds) dMilliseconds = 0;  // not a number: no wait
    // Elapsed time is the sum of the differences of successive clock readings, each taken modulo
    // 2^32, so a wrap of the 32-bit clock neither ends nor prolongs the wait.
    DWORD nLast = timeGetTime();
    std::uint64_t nElapsed = 0;
    for (;;) {
        const PumpResult result = PumpOneWaitingMessage(rule);
        if (result == PumpResult::Quit)
            return;
        if (result == PumpResult::Taken)
            continue;
        const DWORD nNow = timeGetTime();
        nElapsed += static_cast<DWORD>(nNow - nLast);
        nLast = nNow;
        if (static_cast<double>(nElapsed) > dMilliseconds) return;
        // Sleep until a message arrives or the rest of the wait has passed.
        const double dRest = dMilliseconds - static_cast<double>(nElapsed);
        SleepUntilMessage(dRest >= 1000.0 ? 1000 : static_cast<DWORD>(dRest) + 1);
    }
}

void SleepUntilMessage(unsigned long nMilliseconds)
{
    MsgWaitForMultipleObjectsEx(0, nullptr, nMilliseconds > 1000 ? 1000 : nMilliseconds, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}
