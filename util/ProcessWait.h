// Waiting for a process on the user-interface thread (Windows only).
#pragma once

#include <windows.h>

#include "util/MessagePump.h"

// Waits until the process ends, handling the window messages that arrive meanwhile under the rule
// (by default mouse moves and left-button clicks are dropped so that the page cannot be clicked).
// Stores the exit code when pExitCode is given and the process ended. A quit message ends the wait
// early and is put back for the application's loop.
void WaitForProcessWithMessages(HANDLE hProcess, DWORD* pExitCode, PumpRule rule = PumpRule::DropClicks);
