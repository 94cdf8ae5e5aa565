// Starting a program with an optional wait during which the user interface keeps running.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"

// The system error RunProgram returns for a command line longer than the system takes.
inline constexpr int kErrorCommandLineTooLong = 206;
// The longest command line the process call takes, without its terminating zero.
inline constexpr int kMaxCommandLineLength = 32766;

// The program path in double quotes (quotes around it already are not doubled), then a blank and
// the arguments when there are any. False, with the line empty, when it would be too long.
bool BuildProgramCommandLine(const char* pszProgram, const char* pszArguments, CString& strCommandLine);

// The show command of a window mode: 0 normal, 1 minimised, 2 maximised, 3 hidden; any other
// number is a show command itself.
int ShowCommandForWindowMode(int nMode);

// Starts the program in the folder (the caller's when empty) with the window mode; with the wait
// flag, waits for its end while window messages are handled and stores its exit code when
// pExitCode is given. Returns 0 or the system error; the process id stays 0 unless it started.
int RunProgram(uint32_t& nProcessId, const char* pszProgram, const char* pszArguments,
               const char* pszFolder, bool bWait, int nWindowMode, uint32_t* pExitCode);
