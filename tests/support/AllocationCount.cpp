// The program's global operator new and delete, counting what is live.
#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// This counts the blocks from operator new that have not yet been freed; it is atomic so that
// allocations on several threads keep it exact.
std::atomic<long> g_nLive{0};

}  // namespace

long LiveAllocations()
{
    return g_nLive;
}

// Only the change in the live count across lua_pcall is returned. A chunk that fails to load
// records a failure and returns 0.
long AllocationsLeftBy(lua_State* L, const char* pszChunk)
{
    if (luaL_loadstring(L, pszChunk) != 0) {
        ADD_FAILURE() << pszChunk << ": " << lua_tostring(L, -1);
        lua_pop(L, 1);
        return 0;
    }
    const long nBefore = g_nLive;
    const int nResult = lua_pcall(L, 0, 0, 0);
    const long nLeft = g_nLive - nBefore;
    if (nResult != 0) {
        ADD_FAILURE() << pszChunk << ": " << lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    return nLeft;
}

void* operator new(std::size_t nSize)
{
    // A zero-size request asks malloc for one byte, so the result is still a real, distinct block.
    void* p = std::malloc(nSize != 0 ? nSize : 1);
    if (p == nullptr)
        throw std::bad_alloc();
    ++g_nLive;
    return p;
}

void operator delete(void* p) noexcept
{
    // A null pointer returns before the decrement, keeping the count matched to real frees.
    if (p == nullptr)
        return;
    --g_nLive;
    std::free(p);
}

// Sized deletes forward here so that both forms lower the count.
void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
