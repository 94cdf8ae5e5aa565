// The message pump of the thread's waits.
#include "util/MessagePump.h"

#include <windows.h>

#include "platform/classlib/messageserial.h"
#include "platform/classlib/winapp.h"

namespace {

// The three messages that both DropPageInput and DropClicks drop.
bool IsClickInput(unsigned int nMessage)
{
    return nMessage == WM_MOUSEMOVE || nMessage == WM_LBUTTONDOWN || nMessage == WM_LBUTTONUP;
}

bool IsUserInput(unsigned int nMessage)
{
    switch (nMessage) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
        return true;
    default:
        // The ten non-client mouse messages.
        return nMessage >= WM_NCMOUSEMOVE && nMessage <= WM_NCMBUTTONDBLCLK;
    }
}

// The application's pump takes one message; Quit when it met the quit message (posted again).
PumpResult ApplicationPumpOne(CWinApp* pApp)
{
    MSG msg;
    // This peek does not remove the message, so the application's pump is called only when a
    // message is waiting, and an empty queue gives Empty.
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        return PumpResult::Empty;
    // A false return is treated as having met the quit message.
    if (!pApp->PumpMessage()) {
        ::PostQuitMessage(0);
        return PumpResult::Quit;
    }
    return PumpResult::Taken;
}

}  // namespace

bool IsDroppedByRule(PumpRule rule, unsigned int nMessage)
{
    switch (rule) {
    case PumpRule::DropPageInput:
        return nMessage == WM_KEYDOWN || IsClickInput(nMessage);
    case PumpRule::DropClicks:
        return nMessage == WM_LBUTTONDBLCLK || IsClickInput(nMessage);
    case PumpRule::DropUserInput:
        return IsUserInput(nMessage);
    default:
        return false;
    }
}

PumpResult PumpOneWaitingMessage(PumpRule rule)
{
    if (rule == PumpRule::ApplicationPump) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr)
            return ApplicationPumpOne(pApp);
    }
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return PumpResult::Empty;
    // Posted again with its own exit code, so the application's loop ends with that code.
    if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return PumpResult::Quit;
    }
    // Noted before the rule is applied, so dropped messages are noted too.
    AfxNoteMessageTaken(msg);
    if (!IsDroppedByRule(rule, msg.message)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return PumpResult::Taken;
}

bool PumpWaitingMessages(PumpRule rule)
{
    // Quit returns at once, so idle processing never runs after a quit; only Empty leaves the loop
    // normally.
    for (;;) {
        const PumpResult result = PumpOneWaitingMessage(rule);
        if (result == PumpResult::Quit)
            return false;
        if (result == PumpResult::Empty)
            break;
    }
    CWinApp* pApp = rule == PumpRule::ApplicationPump ? AfxGetApp() : nullptr;
    if (pApp != nullptr) {
        // The loop body is empty: each OnIdle call does the work, with lCount 0, 1, 2 and on, for
        // as long as it returns nonzero.
        for (LONG lCount = 0; pApp->OnIdle(lCount); ++lCount) {
        }
    }
    return true;
}
