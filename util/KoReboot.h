// Work scheduled for the next start of Windows: moving, replacing or deleting a file that is in
// use, and running a program once.
#pragma once

#include "platform/classlib/text.h"

class CKoReboot {
public:
    virtual ~CKoReboot() = default;

    // Nonzero when the move (replacing the target) was scheduled.
    int MoveOnReboot(const char* pszSource, const char* pszTarget);
    // True when the deletion was scheduled.
    bool DeleteOnReboot(const char* pszPath);
    // 0 written, 1 the machine's run-once key did not open, 2 the value was not written.
    int RunOnReboot(const char* pszProgram, const char* pszArguments);

    // The run-once value: its name is the program path in one pair of double quotes, its data that
    // name, then a blank and the arguments when there are any.
    static void MakeRunOnceEntry(const char* pszProgram, const char* pszArguments, CString& strName,
                                 CString& strData);
};

// The machine's run-once key, below the local machine.
inline constexpr const char* kRunOnceKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
