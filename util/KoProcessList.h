// The running processes: a snapshot of their IDs, their image paths and ending one (Windows only).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/classlib/text.h"

enum class ProcessSnapshotResult {
    kTaken,
    kNotUsable,  // the system answered with no process at all
    kNotTaken,   // the system's process list could not be taken
};

// The IDs of the running processes, in the system's order.
ProcessSnapshotResult TakeProcessSnapshot(std::vector<std::uint32_t>& ids);

// The process's image path: the module file name for the own process; else the full image name,
// or the file name of its first module where that query is missing. For a process that cannot be
// opened or whose modules cannot be listed: ID 0 "System Idle Process" and ID 2 "System" (empty
// when it opened); false for any other such process.
bool GetProcessImagePath(std::uint32_t nProcessId, CString& strPath);

enum class TerminateResult { kEnded, kFailed, kNotOpened };

// Opens the process with the terminate right only and ends it with exit code 0.
TerminateResult TerminateProcessById(std::uint32_t nProcessId);
