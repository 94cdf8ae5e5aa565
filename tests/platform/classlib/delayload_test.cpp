// Delay-loaded libraries: a call into a library that cannot be loaded, or that lacks the function,
// reaches the program's failure hook, which names the library and the function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/delayload.h"

// A function of a library that does not exist, imported through a delay-load import library made
// by the build (kivora_missing.dll).
extern "C" int WINAPI KivoraMissingFunction(int nValue);
// Another, declared for a call through its import pointer, as the system headers declare functions.
extern "C" __declspec(dllimport) int WINAPI KivoraMissingImported(int nValue);

namespace {

struct Notice {
    unsigned nNotify;
    std::string strDll;
    std::string strFunction;
};
std::vector<Notice> g_notices;

int WINAPI StandIn(int nValue)
{
    return nValue + 1000;
}

// Answers the failed load with this program's module, whose lookup of the function then fails too,
// and that failure with the stand-in.
FARPROC WINAPI RecordFailure(unsigned nNotify, PDelayLoadInfo pInfo)
{
    g_notices.push_back({nNotify, pInfo->szDll, pInfo->dlp.fImportByName ? pInfo->dlp.szProcName : ""});
    if (nNotify == dliFailLoadLib)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(::GetModuleHandleA(nullptr)));
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&StandIn));
}

// Makes the call with RecordFailure as the program's failure hook, the notices cleared first.
template <class Call>
int WithFailuresRecorded(Call call)
{
    const PfnDliHook previous = __pfnDliFailureHook2;
    __pfnDliFailureHook2 = RecordFailure;
    g_notices.clear();
    const int nResult = call();
    __pfnDliFailureHook2 = previous;
    return nResult;
}

}  // namespace

TEST(DelayLoad, TheProgramsHookAnswersFailures)
{
    EXPECT_EQ(__pfnDliFailureHook2, &AfxDelayLoadFailed);
}

TEST(DelayLoad, AMissingLibraryReachesTheFailureHookInsteadOfAnException)
{
    const int nResult = WithFailuresRecorded([] { return KivoraMissingFunction(7); });
    EXPECT_EQ(nResult, 1007);
    ASSERT_EQ(g_notices.size(), 2u);
    EXPECT_EQ(g_notices[0].nNotify, static_cast<unsigned>(dliFailLoadLib));
    EXPECT_EQ(g_notices[1].nNotify, static_cast<unsigned>(dliFailGetProc));
    for (const Notice& notice : g_notices) {
        EXPECT_EQ(notice.strDll, "kivora_missing.dll");
        EXPECT_EQ(notice.strFunction, "KivoraMissingFunction");
    }
    // Once resolved, the call goes straight to the stand-in.
    EXPECT_EQ(KivoraMissingFunction(1), 1001);
    EXPECT_EQ(g_notices.size(), 2u);
}

// Code that calls through the import pointer starts at the delay-load thunk, never at address 0.
TEST(DelayLoad, ACallThroughTheImportPointerLoadsTheFunction)
{
    const int nResult = WithFailuresRecorded([] { return KivoraMissingImported(5); });
    EXPECT_EQ(nResult, 1005);
    ASSERT_FALSE(g_notices.empty());
    EXPECT_EQ(g_notices.back().strFunction, "KivoraMissingImported");
}

TEST(DelayLoad, TheMessageNamesTheLibraryAndTheFunction)
{
    DelayLoadInfo info{};
    info.cb = sizeof info;
    info.szDll = "WININET.dll";
    info.dwLastError = ERROR_MOD_NOT_FOUND;
    info.dlp.fImportByName = TRUE;
    info.dlp.szProcName = "InternetOpenA";
    EXPECT_STREQ(AfxDelayLoadFailureText(dliFailLoadLib, info),
                 "The system library WININET.dll could not be loaded (error 126); the program cannot go on.");
    EXPECT_STREQ(AfxDelayLoadFailureText(dliFailGetProc, info),
                 "The system library WININET.dll has no function InternetOpenA; the program cannot go on.");
    info.dlp.fImportByName = FALSE;
    info.dlp.dwOrdinal = 17;
    EXPECT_STREQ(AfxDelayLoadFailureText(dliFailGetProc, info),
                 "The system library WININET.dll has no function #17; the program cannot go on.");
    // Notices that are no failure get no message (the hook then leaves the helper to go on).
    EXPECT_STREQ(AfxDelayLoadFailureText(dliNotePreLoadLibrary, info), "");
}
