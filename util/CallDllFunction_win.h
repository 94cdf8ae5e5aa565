// Calls of functions outside the player, whose exact signature the player cannot know: the export
// that a script names (DLL.CallFunction) and the plug-in object slots whose argument the plug-ins
// of different authors disagree on (Windows only).
#pragma once

#include <windows.h>

#include <cstdint>

#include "util/DynamicDLLCaller.h"

// Any function, as the calls below take it.
using KoAnyFunction = void (*)();

// The most slots CallKeepingStack passes.
constexpr int kMaxCallSlots = CDynamicDLLCaller::kMaxArguments;

// Calls the function with nCount (0 to kMaxCallSlots) pointer-sized slots, the first slot its
// first parameter, and pThis as the object of a member function (null for a plain function). The
// stack is afterwards as it was before, whatever the callee removed from it:
//   32-bit x86: the slots are pushed last to first and pThis goes in ECX (the member-function
//   convention); the stack pointer is saved before the call and put back after it. So the same
//   call serves a callee that removes its arguments (stdcall, member functions) and one that
//   leaves them to the caller (cdecl), and one that takes more or fewer arguments than it is given
//   leaves the stack right too.
//   x64: there is one convention, the caller removes what it passed; pThis is the first parameter.
// The result is the pair of integer result registers (EDX:EAX on 32-bit x86, RAX on x64).
// Floating-point parameters and results are not supported.
std::uint64_t CallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots, int nCount);

// Calls the export with exactly the arguments' slots. The script's calling convention does not
// change the call: with the stack pointer restored, stdcall and cdecl are the same call.
std::uint64_t CallDllFunction(FARPROC pfnFunction, const CDynamicDLLCaller::CArguments& arguments);
