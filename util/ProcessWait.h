// Waiting for a process on the user-interface thread (Windows only).
#pragma once

#include <windows.h>

// Waits until the process ends, handling every other waiting window message meanwhile. Stores
// the exit code when pExitCode is given and the process ended. A quit message ends the wait
// early and is put back for the application's loop.
void WaitForProcessWithMessages(HANDLE hProcess, DWORD* pExitCode);
