/*
 * Reads the system's memory figures into a MemoryStatus and passes them through
 * ConsistentMemoryStatus.
 */
#include "util/MemoryStatus.h"

#include <windows.h>

MemoryStatus QueryMemoryStatus()
{
    MemoryStatus status;
    using GlobalMemoryStatusExFn = BOOL(WINAPI*)(LPMEMORYSTATUSEX);
    MEMORYSTATUSEX extended = {};
    extended.dwLength = sizeof extended;
    const HMODULE hKernel = ::GetModuleHandleA("kernel32.dll");
    // Looked up by name at run time. When the export is missing or the call fails, the 32-bit
    // GlobalMemoryStatus fills the figures instead.
    const auto pfnStatusEx = hKernel != nullptr ? reinterpret_cast<GlobalMemoryStatusExFn>(reinterpret_cast<void*>(
                                                      ::GetProcAddress(hKernel, "GlobalMemoryStatusEx")))
                                                : nullptr;
    if (pfnStatusEx != nullptr && pfnStatusEx(&extended)) {
        status = {extended.ullTotalPhys,    extended.ullAvailPhys,  extended.ullTotalPageFile,
                  extended.ullAvailPageFile, extended.ullTotalVirtual, extended.ullAvailVirtual,
                  extended.dwMemoryLoad};
    } else {
        MEMORYSTATUS basic = {};
        basic.dwLength = sizeof basic;
        ::GlobalMemoryStatus(&basic);
        // The 32-bit fields widen into the 64-bit members, and the member order of MemoryStatus
        // matches this list.
        status = {basic.dwTotalPhys,    basic.dwAvailPhys,  basic.dwTotalPageFile,
                  basic.dwAvailPageFile, basic.dwTotalVirtual, basic.dwAvailVirtual,
                  basic.dwMemoryLoad};
    }
    return ConsistentMemoryStatus(status);
}
