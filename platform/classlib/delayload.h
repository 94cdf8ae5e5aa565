// The program's answer to a system library that it loads on first call (delay-loaded) and that
// cannot be loaded then, or lacks the function called: the call cannot go on, so the program says
// which library failed and ends, as the system's loader would have refused to start it. Windows
// build only.
#pragma once

#include <windows.h>

#include <delayimp.h>

#include "platform/classlib/text.h"

// The message for a failure notice of the delay-load helper (dliFailLoadLib, dliFailGetProc); empty
// for any other notice.
CString AfxDelayLoadFailureText(unsigned nNotify, const DelayLoadInfo& info);

// The hook the delay-load helper calls on a failure (the program's __pfnDliFailureHook2): shows the
// message and ends the process with the system's error for a missing module or function.
FARPROC WINAPI AfxDelayLoadFailed(unsigned nNotify, PDelayLoadInfo pInfo);
