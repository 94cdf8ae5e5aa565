// Counts the C++ allocations of a test program that are still live, for tests that show that an
// error raised by the interpreter's long jump left nothing allocated behind (the long jump runs no
// destructor). It replaces the program's global operator new and delete: link it only into test
// programs of their own, never beside the sanitizers' allocator.
#pragma once

struct lua_State;

long LiveAllocations();

// Compiles the chunk, then runs it in protected mode and gives how many allocations the run left
// live (0 when it freed all it made). A chunk that fails to compile or raises is a test failure.
long AllocationsLeftBy(lua_State* L, const char* pszChunk);
