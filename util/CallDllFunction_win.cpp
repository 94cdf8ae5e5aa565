// The call of an exported function with 0 to 20 pointer-sized arguments.
//
// The function is called through a pointer type with exactly as many parameters as there are
// arguments, so the compiler passes them by the platform's rules: on 32-bit x86 every slot is one
// 32-bit stack word and the two conventions differ in who removes them; on x64 there is one
// convention (the first four slots in registers, the rest on the stack), and the two pointer
// types below are the same type. Integer and address parameters read their slot; parameters of
// floating-point types would be read from other registers and are not supported.
#include "util/CallDllFunction_win.h"

#include <cstddef>
#include <utility>

namespace {

template <std::size_t>
using Slot = std::intptr_t;

// The one place where the calling convention is chosen.
template <std::size_t... I>
std::uint64_t CallWithSlots(bool bCalleeCleans, void (*pfnFunction)(), const std::intptr_t* pSlots,
                            std::index_sequence<I...>)
{
    if (bCalleeCleans)
        return reinterpret_cast<std::uint64_t(__stdcall*)(Slot<I>...)>(pfnFunction)(pSlots[I]...);
    return reinterpret_cast<std::uint64_t(__cdecl*)(Slot<I>...)>(pfnFunction)(pSlots[I]...);
}

// Picks the parameter count N that equals nCount, one of 0 .. kMaxArguments.
template <std::size_t... N>
std::uint64_t CallWithCount(bool bCalleeCleans, void (*pfnFunction)(), int nCount, const std::intptr_t* pSlots,
                            std::index_sequence<N...>)
{
    std::uint64_t nResult = 0;
    (void)((static_cast<int>(N) == nCount &&
            (nResult = CallWithSlots(bCalleeCleans, pfnFunction, pSlots, std::make_index_sequence<N>()), true)) ||
           ...);
    return nResult;
}

}  // namespace

std::uint64_t CallDllFunction(bool bCalleeCleans, FARPROC pfnFunction, const CDynamicDLLCaller::CArguments& arguments)
{
    return CallWithCount(bCalleeCleans, reinterpret_cast<void (*)()>(pfnFunction), arguments.GetCount(),
                         arguments.GetSlots(), std::make_index_sequence<CDynamicDLLCaller::kMaxArguments + 1>());
}
