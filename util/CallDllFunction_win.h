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
// The parameter slots that CallKeepingStack reserves below the callee's return address: the slots
// given and, after them, zeroed spare ones, so that a callee declared with more parameters than it
// is given (up to this many) reads 0 for the missing ones and may write into all of them without
// reaching the caller's frame.
constexpr int kCallAreaSlots = 32;

// Calls the function with nCount (0 to kMaxCallSlots) pointer-sized slots, the first slot its
// first parameter, and pThis as the object of a member function (null for a plain function). The
// stack is afterwards as it was before, whatever the callee removed from it:
//   32-bit x86: the slots are pushed last to first and pThis goes in ECX (the member-function
//   convention); the stack pointer is saved before the call and put back after it. So the same
//   call serves a callee that removes its arguments (stdcall, member functions) and one that
//   leaves them to the caller (cdecl), and one that takes more or fewer arguments than it is given
//   leaves the stack right too. A float or double result, which the callee leaves on the x87
//   stack, is taken off it (the x87 computes the 32-bit build's numbers).
//   x64: there is one convention, the caller removes what it passed; pThis is the first parameter.
// The result is the one integer result register, pointer-sized (EAX on 32-bit x86, RAX on x64):
// a 32-bit callee's 64-bit result has its high half in EDX, which holds garbage after any other
// callee, so it is never read. Floating-point parameters and results are not supported.
std::intptr_t CallKeepingStack(KoAnyFunction pfnFunction, void* pThis, const std::intptr_t* pSlots, int nCount);

// Calls the export with exactly the arguments' slots. The script's calling convention does not
// change the call: with the stack pointer restored, stdcall and cdecl are the same call.
std::intptr_t CallDllFunction(FARPROC pfnFunction, const CDynamicDLLCaller::CArguments& arguments);
