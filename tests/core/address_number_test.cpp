// Addresses that scripts hold as numbers: every user-space address makes the round trip through a
// script number unchanged, and numbers that no address handed out can be give no address.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ScriptBinding.h"

namespace {

struct LuaState {
    lua_State* L = luaL_newstate();
    ~LuaState() { lua_close(L); }
};

TEST(AddressNumber, AddressesSurviveTheTripThroughANumber)
{
    LuaState state;
    // The highest user-space address of 64-bit Windows, a typical heap address, and the largest
    // value a number holds exactly.
    const std::uint64_t addresses[] = {1, 0x7FFFFFFEFFFFull, 0x000001D2C3B4A598ull, (1ull << 53) - 1, 0xFFFFFFFFull};
    for (const std::uint64_t nAddress : addresses) {
        if (static_cast<std::uint64_t>(static_cast<std::uintptr_t>(nAddress)) != nAddress)
            continue;  // wider than this build's pointers
        PushAddressNumber(state.L, static_cast<std::uintptr_t>(nAddress));
        ASSERT_EQ(lua_type(state.L, -1), LUA_TNUMBER) << nAddress;
        EXPECT_EQ(GetAddressArg(state.L, -1), static_cast<std::uintptr_t>(nAddress)) << nAddress;
        lua_settop(state.L, 0);
    }
}

TEST(AddressNumber, NumbersNoAddressCanBeGiveNone)
{
    LuaState state;
    const struct {
        double dValue;
        std::uintptr_t nExpected;
    } cases[] = {
        {-1.0, 0},
        {-0.5, 0},
        {std::nan(""), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {9007199254740992.0, 0},  // 2^53
        {1e300, 0},
        {4096.75, 4096},  // truncated toward zero
    };
    for (const auto& test : cases) {
        lua_pushnumber(state.L, test.dValue);
        EXPECT_EQ(GetAddressArg(state.L, 1), test.nExpected) << test.dValue;
        lua_settop(state.L, 0);
    }
    lua_pushstring(state.L, "not a number");
    EXPECT_EQ(GetAddressArg(state.L, 1), 0u);
}

TEST(AddressNumber, AnAddressANumberCannotHoldIsPushedAsNil)
{
    if (sizeof(std::uintptr_t) < 8)
        GTEST_SKIP() << "every address of this build fits";
    LuaState state;
    PushAddressNumber(state.L, static_cast<std::uintptr_t>(~std::uint64_t{0}));
    EXPECT_TRUE(lua_isnil(state.L, -1));
}

}  // namespace
