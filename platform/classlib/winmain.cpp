// The program's entry point: runs the one application object (winapp.h).
#include <windows.h>

#include <cstdio>

#include "platform/classlib/winapp.h"

namespace {

// Set when the program's own entry point returned; other programs linking this do not end here.
bool g_bProcessEndArmed = false;
int g_nProcessExitCode = 0;

// Ends the process after the program's own clean-up (the application's exit, the static objects'
// destructors, flushed files) without the system libraries' detach step. That step runs after the
// system has killed every other thread; a system thread killed while it held the window manager's
// lock (the sound device's message thread, say) would leave it waiting for ever, so the player would
// never end. Constructed before every other static object of the program, destroyed after them all.
struct CProcessEnd {
    CProcessEnd() = default;
    CProcessEnd(const CProcessEnd&) = delete;
    CProcessEnd& operator=(const CProcessEnd&) = delete;
    ~CProcessEnd()
    {
        if (!g_bProcessEndArmed)
            return;
        std::fflush(nullptr);
        ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(g_nProcessExitCode));
    }
};

CProcessEnd g_processEnd __attribute__((init_priority(101)));

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    g_nProcessExitCode = AfxWinMain(hInstance, lpCmdLine, nCmdShow);
    g_bProcessEndArmed = true;
    return g_nProcessExitCode;
}
