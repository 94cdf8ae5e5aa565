// Calls with pointer-sized slots that leave the stack as it was: an assembly routine on 32-bit x86,
// where the callee may remove its arguments, and a call through a pointer type with a parameter for
// every slot of the call area on x64, where the caller always removes them.
#include "util/CallDllFunction_win.h"

#include <cstddef>
#include <utility>

#if defined(__i386__)

// kivora_call_keeping_stack(function, object, slots, count), cdecl: the frame pointer EBP holds
// the stack pointer of the routine's entry; below it a call area of kCallAreaSlots words (32) is
// reserved at a 16-byte boundary (what the callee's compiler may expect) and zeroed, and the slots
// are copied into it, the first slot lowest; ECX gets the object. After the call the x87 stack is
// emptied (a float or double result is left there), then the stack pointer is taken back from
// EBP, so whatever the callee removed is undone. EBX, ESI and EDI are left to the callee, which
// keeps them in every convention; EAX, the callee's result, is not touched after the call.
extern "C" std::intptr_t KoCallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots,
                                            int nCount) __asm__("kivora_call_keeping_stack");
static_assert(kCallAreaSlots == 32, "the routine below reserves 32 words");

__asm__(".text\n"
        ".p2align 4\n"
        "kivora_call_keeping_stack:\n"
        "    .cfi_startproc\n"
        "    pushl %ebp\n"
        "    .cfi_def_cfa_offset 8\n"
        "    .cfi_offset %ebp, -8\n"
        "    movl %esp, %ebp\n"
        "    .cfi_def_cfa_register %ebp\n"
        "    subl $128, %esp\n"            // the call area
        "    andl $-16, %esp\n"
        "    movl $32, %eax\n"
        "0:  decl %eax\n"                  // every word of it zeroed
        "    movl $0, (%esp,%eax,4)\n"
        "    jnz 0b\n"
        "    movl 20(%ebp), %eax\n"        // the count
        "    movl 16(%ebp), %edx\n"        // the slots
        "    jmp 2f\n"
        "1:  movl (%edx,%eax,4), %ecx\n"    // slot n to the n-th word above the stack pointer
        "    movl %ecx, (%esp,%eax,4)\n"
        "2:  decl %eax\n"
        "    jns 1b\n"
        "    movl 12(%ebp), %ecx\n"         // the object of a member function
        "    call *8(%ebp)\n"
        "3:  fxam\n"                        // the x87 stack's top: empty is C3 and C0 set, C2 clear
        "    fnstsw -4(%ebp)\n"
        "    movzwl -4(%ebp), %ecx\n"
        "    andl $0x4500, %ecx\n"
        "    cmpl $0x4100, %ecx\n"
        "    je 4f\n"
        "    fstp %st(0)\n"                 // a value the callee left: taken off
        "    jmp 3b\n"
        "4:  movl %ebp, %esp\n"             // the stack as at the entry, whatever the callee removed
        "    popl %ebp\n"
        "    .cfi_def_cfa %esp, 4\n"
        "    ret\n"
        "    .cfi_endproc\n");

std::intptr_t CallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots, int nCount)
{
    if (nCount < 0 || nCount > kMaxCallSlots)
        return 0;
    return KoCallKeepingStack(pfnFunction, pThis, pSlots, nCount);
}

#else

namespace {

template <std::size_t>
using Slot = std::intptr_t;

// Calls with every slot of the call area, the spare ones zero: the caller removes what it passed,
// so a callee that takes fewer parameters ignores the rest.
template <std::size_t... I>
std::intptr_t CallWithArea(KoAnyFunction pfnFunction, const std::intptr_t* pArea, std::index_sequence<I...>)
{
    return reinterpret_cast<std::intptr_t (*)(Slot<I>...)>(pfnFunction)(pArea[I]...);
}

}  // namespace

std::intptr_t CallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots, int nCount)
{
    if (nCount < 0 || nCount > kMaxCallSlots)
        return 0;
    // The object of a member function is its first parameter.
    std::intptr_t area[kCallAreaSlots] = {};
    int nAll = 0;
    if (pThis != nullptr)
        area[nAll++] = reinterpret_cast<std::intptr_t>(pThis);
    for (int n = 0; n < nCount; ++n)
        area[nAll++] = pSlots[n];
    return CallWithArea(pfnFunction, area, std::make_index_sequence<kCallAreaSlots>());
}

#endif

std::intptr_t CallDllFunction(FARPROC pfnFunction, const CDynamicDLLCaller::CArguments& arguments)
{
    return CallKeepingStack(reinterpret_cast<KoAnyFunction>(pfnFunction), nullptr, arguments.GetSlots(),
                            arguments.GetCount());
}
