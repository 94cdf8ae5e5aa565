// The DLL that the DLL library's test script calls: exports taking 0 to 20 integers in both
// calling conventions, texts in and out (a null text too), numbers and truth values, floating-point
// results and exports that write into their parameters.
#include <windows.h>

#include <cstring>

#include "tests/support/CallProbes.h"

#define KV_EXPORT extern "C" __declspec(dllexport)

// KvWeightedN and KvWeightedStdN (stdcall) take N integers and return the sum of i * ai, so
// that a lost, doubled or misplaced argument changes the result.
#define KV_P1 int a1
#define KV_P2 KV_P1, int a2
#define KV_P3 KV_P2, int a3
#define KV_P4 KV_P3, int a4
#define KV_P5 KV_P4, int a5
#define KV_P6 KV_P5, int a6
#define KV_P7 KV_P6, int a7
#define KV_P8 KV_P7, int a8
#define KV_P9 KV_P8, int a9
#define KV_P10 KV_P9, int a10
#define KV_P11 KV_P10, int a11
#define KV_P12 KV_P11, int a12
#define KV_P13 KV_P12, int a13
#define KV_P14 KV_P13, int a14
#define KV_P15 KV_P14, int a15
#define KV_P16 KV_P15, int a16
#define KV_P17 KV_P16, int a17
#define KV_P18 KV_P17, int a18
#define KV_P19 KV_P18, int a19
#define KV_P20 KV_P19, int a20
#define KV_S1 a1
#define KV_S2 KV_S1 + 2 * a2
#define KV_S3 KV_S2 + 3 * a3
#define KV_S4 KV_S3 + 4 * a4
#define KV_S5 KV_S4 + 5 * a5
#define KV_S6 KV_S5 + 6 * a6
#define KV_S7 KV_S6 + 7 * a7
#define KV_S8 KV_S7 + 8 * a8
#define KV_S9 KV_S8 + 9 * a9
#define KV_S10 KV_S9 + 10 * a10
#define KV_S11 KV_S10 + 11 * a11
#define KV_S12 KV_S11 + 12 * a12
#define KV_S13 KV_S12 + 13 * a13
#define KV_S14 KV_S13 + 14 * a14
#define KV_S15 KV_S14 + 15 * a15
#define KV_S16 KV_S15 + 16 * a16
#define KV_S17 KV_S16 + 17 * a17
#define KV_S18 KV_S17 + 18 * a18
#define KV_S19 KV_S18 + 19 * a19
#define KV_S20 KV_S19 + 20 * a20
#define KV_WEIGHTED(n)                                                  \
    KV_EXPORT int KvWeighted##n(KV_P##n) { return KV_S##n; }            \
    KV_EXPORT int WINAPI KvWeightedStd##n(KV_P##n) { return KV_S##n; }

KV_EXPORT int KvWeighted0() { return 0; }
KV_EXPORT int WINAPI KvWeightedStd0() { return 0; }
KV_WEIGHTED(1)
KV_WEIGHTED(2)
KV_WEIGHTED(3)
KV_WEIGHTED(4)
KV_WEIGHTED(5)
KV_WEIGHTED(6)
KV_WEIGHTED(7)
KV_WEIGHTED(8)
KV_WEIGHTED(9)
KV_WEIGHTED(10)
KV_WEIGHTED(11)
KV_WEIGHTED(12)
KV_WEIGHTED(13)
KV_WEIGHTED(14)
KV_WEIGHTED(15)
KV_WEIGHTED(16)
KV_WEIGHTED(17)
KV_WEIGHTED(18)
KV_WEIGHTED(19)
KV_WEIGHTED(20)

// Texts in: their length (-1 for a null address); the same address back.
KV_EXPORT int KvLength(const char* pszText)
{
    return pszText != nullptr ? static_cast<int>(std::strlen(pszText)) : -1;
}
KV_EXPORT const char* KvEcho(const char* pszText)
{
    return pszText;
}

// Integers and a text mixed: "<a>|<text>|<c>" in a buffer of the DLL's own.
KV_EXPORT const char* WINAPI KvJoin(int a, const char* pszText, int c)
{
    static char szJoined[256];
    wsprintfA(szJoined, "%d|%.200s|%d", a, pszText, c);
    return szJoined;
}

// Creates the file (TRUE when it could), so that a test sees whether the call happened.
KV_EXPORT BOOL KvTouch(const char* pszPath)
{
    const HANDLE hFile = ::CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    ::CloseHandle(hFile);
    return TRUE;
}

KV_EXPORT const char* KvOK()
{
    return "OK";
}
KV_EXPORT const char* KvNull()
{
    return nullptr;
}
KV_EXPORT int KvMinusOne()
{
    return -1;
}
// Only the low 32 bits of a wider result count.
KV_EXPORT long long KvWide()
{
    return 0x700000005LL;
}
KV_EXPORT BOOL KvIsEven(int n)
{
    return n % 2 == 0;
}

// Floating-point results, which the script cannot read as numbers; on 32-bit x86 they are left on
// the x87 stack. KvX87Top gives that stack's top (the TOP field of its status word), which each
// value left on it moves (0 on x64).
KV_EXPORT int KvX87Top()
{
    return X87Top();
}
KV_EXPORT double KvHalf(int n)
{
    return n / 2.0;
}
KV_EXPORT float WINAPI KvThirdStd(int n)
{
    return static_cast<float>(n) / 3.0f;
}

// Declared with 20 integers: the sum of i * ai of those given, after which every parameter is
// written into, as a callee may.
#define KV_SCRIBBLED(name, convention)                                                           \
    KV_EXPORT int convention name(KV_P20)                                                      \
    {                                                                                           \
        const int nSum = KV_S20;                                                                \
        WriteIntoParameters(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, \
                            a17, a18, a19, a20);                                                \
        return nSum;                                                                            \
    }
KV_SCRIBBLED(KvScribble20, )
KV_SCRIBBLED(KvScribbleStd20, WINAPI)
