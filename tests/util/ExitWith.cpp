// A tiny console program for the process tests: exits with the code of its first argument after
// sleeping the milliseconds of its second. Without arguments the code is the first number in its
// own file name ("code 7.exe" exits with 7), so that tests can tell copies apart. With the argument
// "crash" it writes to an address that no program owns: an access violation that nothing handles.
// With "end N" (decimal, or hexadecimal after "0x") it asks the system to end the process with code N
// the way ExitProcess does first
// (every other thread ends, the code is kept), says "ended" on standard output, and then waits
// for ever instead of going on to the process's last step: a stand-in for a process that dies
// between the two. With "thread N" it starts a thread that waits for the main thread to end (the
// way GoogleTest watches a thread's end), and ends at once with code N: Wine's 32-bit side now and
// then crashes that thread while the process ends, after the code is kept. With "raise CODE" it
// raises a software exception with that code (decimal, or hexadecimal after "0x") that nothing
// handles: the system's debugger then ends the process with the exception's code. With "desktop N"
// it asks for the desktop window (Wine starts its desktop process for that when none runs) and
// ends with code N. With "wait N MS" it says "waiting" on standard output, sleeps MS milliseconds
// and ends with code N.
#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

DWORD WINAPI WatchThread(LPVOID pThread)
{
    ::WaitForSingleObject(static_cast<HANDLE>(pThread), INFINITE);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2)
        ::Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    if (argc > 2 && std::strcmp(argv[1], "end") == 0) {
        using TerminateProcessFunction = LONG(WINAPI*)(HANDLE, LONG);
        const auto terminate = reinterpret_cast<TerminateProcessFunction>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtTerminateProcess")));
        if (terminate == nullptr)
            return 99;
        terminate(nullptr, static_cast<LONG>(std::strtoul(argv[2], nullptr, 0)));
        std::puts("ended");
        std::fflush(stdout);
        ::Sleep(INFINITE);
    }
    if (argc > 2 && std::strcmp(argv[1], "thread") == 0) {
        HANDLE hMain = ::OpenThread(SYNCHRONIZE, FALSE, ::GetCurrentThreadId());
        HANDLE hWatcher = ::CreateThread(nullptr, 0, WatchThread, hMain, CREATE_SUSPENDED, nullptr);
        if (hWatcher == nullptr)
            return 98;
        ::ResumeThread(hWatcher);
        return std::atoi(argv[2]);
    }
    if (argc > 3 && std::strcmp(argv[1], "wait") == 0) {
        std::puts("waiting");
        std::fflush(stdout);
        ::Sleep(static_cast<DWORD>(std::atoi(argv[3])));
        return std::atoi(argv[2]);
    }
    if (argc > 2 && std::strcmp(argv[1], "desktop") == 0)
        return ::GetDesktopWindow() != nullptr ? std::atoi(argv[2]) : 97;
    if (argc > 2 && std::strcmp(argv[1], "raise") == 0)
        ::RaiseException(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 0)), EXCEPTION_NONCONTINUABLE, 0, nullptr);
    if (argc > 1 && std::strcmp(argv[1], "crash") == 0) {
        // An address in the first page, which is never mapped; computed from argc so that the
        // compiler cannot see it is constant.
        *reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(argc) * 8) = 1;
    }
    if (argc > 1)
        return std::atoi(argv[1]);
    char szPath[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH - 1);
    const char* pszName = std::strrchr(szPath, '\\');
    for (const char* p = pszName != nullptr ? pszName : szPath; *p != '\0'; ++p) {
        if (std::isdigit(static_cast<unsigned char>(*p)))
            return std::atoi(p);
    }
    return 0;
}
