// What the tests of calls into functions of unknown signature look at: the x87 stack that a
// floating-point result is left on (32-bit x86), and parameters that a callee writes into.
#pragma once

// The x87 stack's top (the TOP field of its status word), which each value left on it moves; 0 on
// x64, where results come in registers of their own.
inline int X87Top()
{
#if defined(__i386__)
    unsigned short nStatus = 0;
    __asm__ volatile("fnstsw %0" : "=m"(nStatus));
    return (nStatus >> 11) & 7;
#else
    return 0;
#endif
}

// Writes into each parameter given, as a callee may (its parameters are its own).
inline void WriteIntoParameters(int& a)
{
    *static_cast<volatile int*>(&a) = -1;
}
template <typename... T>
void WriteIntoParameters(T&... a)
{
    (WriteIntoParameters(a), ...);
}
