// Calls an exported function with the argument slots of a DLL call (Windows only).
#pragma once

#include <windows.h>

#include <cstdint>

#include "util/DynamicDLLCaller.h"

// Calls the function with exactly the arguments' slots, the first slot its first parameter, in
// the calling convention in which the callee removes its arguments (stdcall) when bCalleeCleans
// is set, else the one in which the caller does (cdecl). The result is the pair of integer result
// registers (EDX:EAX on 32-bit x86, RAX on x64). Floating-point results are not taken.
std::uint64_t CallDllFunction(bool bCalleeCleans, FARPROC pfnFunction, const CDynamicDLLCaller::CArguments& arguments);
