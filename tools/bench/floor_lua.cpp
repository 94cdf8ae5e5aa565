// floor_lua: the floor of a script line. Plain Lua 5.1 (the lua51.dll the player uses, with no hook
// and no library of the player's) runs the same measured chunk as the benchmark project's event
// script; the chunk reads Bench.Clock and leaves its figure in the global BenchResult.
//
//   floor_lua <chunk.lua> <results>
//
// Writes "result <BenchResult>".
#include <lua.hpp>

#include <cstdio>
#include <string>

#include "tools/bench/BenchClock.h"
#include "tools/bench/Floor.h"

namespace {

int Clock(lua_State* L)
{
    lua_pushnumber(L, bench::Clock());
    return 1;
}

const luaL_Reg kBench[] = {
    {"Clock", Clock},
    {nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    lua_State* L = luaL_newstate();
    if (L == nullptr)
        return 1;
    luaL_openlibs(L);
    luaL_register(L, "Bench", kBench);
    lua_pop(L, 1);
    if (luaL_dofile(L, argv[1]) != 0) {
        std::fprintf(stderr, "floor_lua: %s\n", lua_tostring(L, -1));
        lua_close(L);
        return 1;
    }
    lua_getglobal(L, "BenchResult");
    const bool measured = lua_isnumber(L, -1) != 0;
    const double result = lua_tonumber(L, -1);
    lua_close(L);
    if (!measured) {
        std::fprintf(stderr, "floor_lua: the chunk left no BenchResult\n");
        return 1;
    }
    return bench::WriteResults(argv[2], bench::ResultLine("result", result)) ? 0 : 1;
}
