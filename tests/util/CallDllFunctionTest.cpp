// Calls that keep the stack: functions of both conventions and member functions, with 0, 1,
// several and 20 slots, called as they are declared and with the wrong number of arguments. On
// 32-bit x86 a callee that removes more or fewer bytes than were pushed would leave the stack
// pointer elsewhere; the caller's frame (and the guard below) shows that it did not. On x64 the
// cases prove the slots and results. Callees that write into parameters they were not given, and
// callees that return floating-point values, leave the caller as it was.
#include "util/CallDllFunction_win.h"

#include "tests/support/CallProbes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if defined(__i386__)
#define KO_TEST_MEMBER_CALL __attribute__((thiscall))
#else
#define KO_TEST_MEMBER_CALL
#endif

namespace {

// The sum of i * ai, so that a lost, doubled or misplaced argument changes it.
#define KV_PARAMS20                                                                                     \
    int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8, int a9, int a10, int a11, int a12, \
        int a13, int a14, int a15, int a16, int a17, int a18, int a19, int a20
#define KV_SUM20                                                                                             \
    (a1 + 2 * a2 + 3 * a3 + 4 * a4 + 5 * a5 + 6 * a6 + 7 * a7 + 8 * a8 + 9 * a9 + 10 * a10 + 11 * a11 + \
     12 * a12 + 13 * a13 + 14 * a14 + 15 * a15 + 16 * a16 + 17 * a17 + 18 * a18 + 19 * a19 + 20 * a20)

extern "C" {
int __cdecl Cdecl0() { return 70; }
int __stdcall Stdcall0() { return 80; }
int __cdecl Cdecl1(int a1) { return a1; }
int __stdcall Stdcall1(int a1) { return a1; }
int __cdecl Cdecl3(int a1, int a2, int a3) { return a1 + 2 * a2 + 3 * a3; }
int __stdcall Stdcall3(int a1, int a2, int a3) { return a1 + 2 * a2 + 3 * a3; }
int __cdecl Cdecl20(KV_PARAMS20) { return KV_SUM20; }
int __stdcall Stdcall20(KV_PARAMS20) { return KV_SUM20; }
std::int64_t __stdcall Wide(int a1) { return (static_cast<std::int64_t>(a1) << 32) | 5; }
std::size_t __cdecl Length(const char* psz) { return std::char_traits<char>::length(psz); }
double __cdecl Half(int a1) { return a1 / 2.0; }
float __stdcall Third(int a1) { return static_cast<float>(a1) / 3.0f; }
}

// Declared with 20 parameters: gives the sum of i * ai of what it was given, then writes into every
// parameter.
extern "C" {
int __cdecl CdeclScribble20(KV_PARAMS20)
{
    const int nSum = KV_SUM20;
    WriteIntoParameters(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20);
    return nSum;
}
int __stdcall StdcallScribble20(KV_PARAMS20)
{
    const int nSum = KV_SUM20;
    WriteIntoParameters(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20);
    return nSum;
}
}

struct CTag {
    int nTag;
};
int KO_TEST_MEMBER_CALL MemberWithout(CTag* pThis) { return pThis->nTag; }
int KO_TEST_MEMBER_CALL MemberWithInt(CTag* pThis, int n) { return pThis->nTag * 100 + n; }

template <typename F>
KoAnyFunction Any(F pfn)
{
    return reinterpret_cast<KoAnyFunction>(pfn);
}

TEST(CallKeepingStack, CallsEachConventionAsDeclaredAndMismatched)
{
    std::intptr_t slots[kMaxCallSlots];
    for (int i = 0; i < kMaxCallSlots; ++i)
        slots[i] = i + 1;
    CTag tag{42};
    const struct {
        const char* pszLabel;
        KoAnyFunction pfn;
        void* pThis;
        int nCount;
        std::intptr_t nResult;
    } cases[] = {
        {"cdecl 0", Any(Cdecl0), nullptr, 0, 70},
        {"stdcall 0", Any(Stdcall0), nullptr, 0, 80},
        {"cdecl 1", Any(Cdecl1), nullptr, 1, 1},
        {"stdcall 1", Any(Stdcall1), nullptr, 1, 1},
        {"cdecl 3", Any(Cdecl3), nullptr, 3, 14},
        {"stdcall 3", Any(Stdcall3), nullptr, 3, 14},
        {"cdecl 20", Any(Cdecl20), nullptr, 20, 2870},
        {"stdcall 20", Any(Stdcall20), nullptr, 20, 2870},
        // More slots than the callee takes: a stdcall callee removes only its own.
        {"stdcall 3 given 20", Any(Stdcall3), nullptr, 20, 14},
        {"cdecl 3 given 20", Any(Cdecl3), nullptr, 20, 14},
        {"stdcall 1 given 3", Any(Stdcall1), nullptr, 3, 1},
        // The result register alone: on 32-bit x86 a 64-bit result's high half (EDX) is not read.
        {"64-bit result", Any(Wide), nullptr, 1, static_cast<std::intptr_t>((std::int64_t{1} << 32) | 5)},
        // A member function takes its object; given an int it does not take, or the one it takes.
        {"member without int", Any(MemberWithout), &tag, 1, 42},
        {"member with int", Any(MemberWithInt), &tag, 1, 4201},
        {"member without int given none", Any(MemberWithout), &tag, 0, 42},
    };
    volatile int nGuard = 0x5A5A;
    for (int nRound = 0; nRound < 100; ++nRound) {
        for (const auto& c : cases) {
            EXPECT_EQ(CallKeepingStack(c.pfn, c.pThis, slots, c.nCount), c.nResult) << c.pszLabel;
        }
    }
    // Callees that remove more than they were given: a stdcall function of 20 arguments given
    // none, and a member function that takes an int given none.
    CallKeepingStack(Any(Stdcall20), nullptr, slots, 0);
    CallKeepingStack(Any(MemberWithInt), &tag, slots, 0);
    EXPECT_EQ(nGuard, 0x5A5A);
    EXPECT_EQ(tag.nTag, 42);
}

TEST(CallKeepingStack, PassesTextsAndRefusesTooManySlots)
{
    const char szText[] = "kivora";
    const std::intptr_t slots[kMaxCallSlots + 1] = {reinterpret_cast<std::intptr_t>(szText)};
    EXPECT_EQ(CallKeepingStack(Any(Length), nullptr, slots, 1), 6);
    EXPECT_EQ(CallKeepingStack(Any(Cdecl0), nullptr, slots, kMaxCallSlots + 1), 0);
    EXPECT_EQ(CallKeepingStack(Any(Cdecl0), nullptr, slots, -1), 0);
}

// A callee declared with more parameters than it is given reads 0 for the others and may write
// into all of them: on 32-bit x86 they lie where the caller's own frame would otherwise be.
TEST(CallKeepingStack, GivesSpareParametersOfZeroToWriteInto)
{
    const std::intptr_t slots[kMaxCallSlots] = {1, 2, 3};
    volatile int nGuard = 0x5A5A;
    for (int nRound = 0; nRound < 10; ++nRound) {
        for (const int nCount : {0, 1, 3}) {
            const std::intptr_t nSum = nCount == 0 ? 0 : nCount == 1 ? 1 : 14;
            EXPECT_EQ(CallKeepingStack(Any(CdeclScribble20), nullptr, slots, nCount), nSum) << nCount;
            EXPECT_EQ(CallKeepingStack(Any(StdcallScribble20), nullptr, slots, nCount), nSum) << nCount;
        }
    }
    EXPECT_EQ(nGuard, 0x5A5A);
    EXPECT_EQ(slots[0], 1);
}

// A float or double result is left by the callee on the x87 stack of 32-bit x86, which holds eight
// values: taken off after each call, the stack stays as it was and the caller's own floating-point
// work stays right after many such calls.
TEST(CallKeepingStack, LeavesNoFloatingPointResultBehind)
{
    const std::intptr_t slots[1] = {9};
    const int nTop = X87Top();
    for (int nCall = 0; nCall < 20; ++nCall) {
        CallKeepingStack(Any(Half), nullptr, slots, 1);
        EXPECT_EQ(X87Top(), nTop) << "double " << nCall;
        CallKeepingStack(Any(Third), nullptr, slots, 1);
        EXPECT_EQ(X87Top(), nTop) << "float " << nCall;
    }
    volatile double dValue = 1.5;
    const double dTwice = dValue * 2.0;
    EXPECT_EQ(dTwice, 3.0);
    volatile float fValue = 2.5f;
    EXPECT_EQ(fValue + 1.0f, 3.5f);
}

}  // namespace
