// Calls with pointer-sized slots that leave the stack as it was: an assembly routine on 32-bit x86,
// where the callee may remove its arguments, and a call through a pointer type with exactly as
// many parameters as slots on x64, where the caller always removes them.
#include "util/CallDllFunction_win.h"

#include <cstddef>
#include <utility>

#if defined(__i386__)

// kivora_call_keeping_stack(function, object, slots, count), cdecl: the frame pointer EBP holds
// the stack pointer of the routine's entry; the slots are copied below it, last to first, the
// first slot at a 16-byte boundary (what the callee's compiler may expect); ECX gets the object;
// after the call the stack pointer is taken back from EBP, so whatever the callee removed is
// undone. EBX, ESI and EDI are left to the callee, which keeps them in every convention; EDX:EAX,
// the callee's result, is not touched after the call.
extern "C" std::uint64_t KoCallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots,
                                            int nCount) __asm__("kivora_call_keeping_stack");

__asm__(".text\n"
        ".p2align 4\n"
        "kivora_call_keeping_stack:\n"
        "    .cfi_startproc\n"
        "    pushl %ebp\n"
        "    .cfi_def_cfa_offset 8\n"
        "    .cfi_offset %ebp, -8\n"
        "    movl %esp, %ebp\n"
        "    .cfi_def_cfa_register %ebp\n"
        "    movl 20(%ebp), %eax\n"         // the count
        "    movl 16(%ebp), %edx\n"         // the slots
        "    leal 0(,%eax,4), %ecx\n"
        "    subl %ecx, %esp\n"
        "    andl $-16, %esp\n"
        "    jmp 2f\n"
        "1:  movl (%edx,%eax,4), %ecx\n"    // slot n to the n-th word above the stack pointer
        "    movl %ecx, (%esp,%eax,4)\n"
        "2:  decl %eax\n"
        "    jns 1b\n"
        "    movl 12(%ebp), %ecx\n"         // the object of a member function
        "    call *8(%ebp)\n"
        "    movl %ebp, %esp\n"             // the stack as at the entry, whatever the callee removed
        "    popl %ebp\n"
        "    .cfi_def_cfa %esp, 4\n"
        "    ret\n"
        "    .cfi_endproc\n");

std::uint64_t CallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots, int nCount)
{
    if (nCount < 0 || nCount > kMaxCallSlots)
        return 0;
    return KoCallKeepingStack(pfnFunction, pThis, pSlots, nCount);
}

#else

namespace {

template <std::size_t>
using Slot = std::intptr_t;

template <std::size_t... I>
std::uint64_t CallWithSlots(KoAnyFunction pfnFunction, const std::intptr_t* pSlots, std::index_sequence<I...>)
{
    return reinterpret_cast<std::uint64_t (*)(Slot<I>...)>(pfnFunction)(pSlots[I]...);
}

// Picks the parameter count N that equals nCount, one of 0 .. kMaxCallSlots + 1.
template <std::size_t... N>
std::uint64_t CallWithCount(KoAnyFunction pfnFunction, const std::intptr_t* pSlots, int nCount,
                            std::index_sequence<N...>)
{
    std::uint64_t nResult = 0;
    (void)((static_cast<int>(N) == nCount &&
            (nResult = CallWithSlots(pfnFunction, pSlots, std::make_index_sequence<N>()), true)) ||
           ...);
    return nResult;
}

}  // namespace

std::uint64_t CallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots, int nCount)
{
    if (nCount < 0 || nCount > kMaxCallSlots)
        return 0;
    // The object of a member function is its first parameter.
    std::intptr_t slots[kMaxCallSlots + 1] = {};
    int nAll = 0;
    if (pThis != nullptr)
        slots[nAll++] = reinterpret_cast<std::intptr_t>(pThis);
    for (int n = 0; n < nCount; ++n)
        slots[nAll++] = pSlots[n];
    return CallWithCount(pfnFunction, slots, nAll, std::make_index_sequence<kMaxCallSlots + 2>());
}

#endif

std::uint64_t CallDllFunction(FARPROC pfnFunction, const CDynamicDLLCaller::CArguments& arguments)
{
    return CallKeepingStack(reinterpret_cast<KoAnyFunction>(pfnFunction), nullptr, arguments.GetSlots(),
                            arguments.GetCount());
}
