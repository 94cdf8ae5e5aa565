// The Math library. The wrappers call the scripts' own `math` table by name (StandardLibraryCall.h)
// with the script's argument values unchanged; their failure result is 0.
#include "scriptlib/system/MathLibrary.h"

#include <lua.hpp>

#include <cctype>
#include <cstdint>
#include <ctime>

#include "core/ScriptBinding.h"
#include "scriptlib/system/StandardLibraryCall.h"
#include "util/Rounding.h"

namespace {

constexpr int kStatusOutOfDomain = 3300;

// The interpreter's registry key of the random-seed-pending flag: the flag is set while the key
// holds no value, from the interpreter's creation until the first Random or RandomSeed.
const char kSeedDoneKey[] = "kivora.RandomSeedDone";

bool IsSeedPending(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kSeedDoneKey);
    const bool bPending = lua_isnil(L, -1);
    lua_pop(L, 1);
    return bPending;
}

void ClearSeedPending(lua_State* L)
{
    lua_pushboolean(L, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kSeedDoneKey);
}

// math.<name> over the script's arguments 1..nArgs; pushes one number (0 on failure) and sets
// the status.
int CallMath(lua_State* L, const char* pszName, int nArgs)
{
    int nStatus = kStatusStandardMissing;
    lua_Number dResult = 0;
    if (PushStandardFunction(L, "math", pszName)) {
        for (int i = 1; i <= nArgs; ++i)
            lua_pushvalue(L, i);
        nStatus = CallStandardFunction(L, nArgs, 1);
        if (nStatus == 0) {
            dResult = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
    }
    lua_pushnumber(L, dResult);
    CallAppSetLastError(L, nStatus);
    return 1;
}

// CallMath after the reset and the check that the script gave nArgs arguments.
int Wrap(lua_State* L, const char* pszName, int nArgs)
{
    CallAppResetLastError(L);
    CheckArgCount(L, nArgs);
    return CallMath(L, pszName, nArgs);
}

#define KV_MATH_WRAPPER(Function, name, count) \
    int Function(lua_State* L) { return Wrap(L, name, count); }

KV_MATH_WRAPPER(Abs, "abs", 1)
KV_MATH_WRAPPER(Atan, "atan", 1)
KV_MATH_WRAPPER(Atan2, "atan2", 2)
KV_MATH_WRAPPER(Ceil, "ceil", 1)
KV_MATH_WRAPPER(Cos, "cos", 1)
KV_MATH_WRAPPER(Deg, "deg", 1)
KV_MATH_WRAPPER(Exp, "exp", 1)
KV_MATH_WRAPPER(Floor, "floor", 1)
KV_MATH_WRAPPER(Ldexp, "ldexp", 2)
KV_MATH_WRAPPER(Log, "log", 1)
KV_MATH_WRAPPER(Log10, "log10", 1)
KV_MATH_WRAPPER(Max, "max", 2)
KV_MATH_WRAPPER(Min, "min", 2)
KV_MATH_WRAPPER(Mod, "mod", 2)
KV_MATH_WRAPPER(Pow, "pow", 2)
KV_MATH_WRAPPER(Rad, "rad", 1)
KV_MATH_WRAPPER(Sin, "sin", 1)
KV_MATH_WRAPPER(Sqrt, "sqrt", 1)
KV_MATH_WRAPPER(Tan, "tan", 1)

#undef KV_MATH_WRAPPER

// Acos and Asin call the interpreter only inside -1 to 1; elsewhere 0 and 3300.
int InDomain(lua_State* L, const char* pszName)
{
    CheckArgCount(L, 1);
    const double x = GetNumberArg(L, 1);
    if (x >= -1 && x <= 1)
        return Wrap(L, pszName, 1);
    CallAppResetLastError(L);
    lua_pushnumber(L, 0);
    CallAppSetLastError(L, kStatusOutOfDomain);
    return 1;
}

int Acos(lua_State* L)
{
    return InDomain(L, "acos");
}

int Asin(lua_State* L)
{
    return InDomain(L, "asin");
}

int Frexp(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    int nStatus = kStatusStandardMissing;
    if (PushStandardFunction(L, "math", "frexp")) {
        lua_pushvalue(L, 1);
        nStatus = CallStandardFunction(L, 1, 2);
    }
    if (nStatus == 0) {
        const lua_Number dMantissa = lua_tonumber(L, -2);
        const lua_Number dExponent = lua_tonumber(L, -1);
        lua_pop(L, 2);
        lua_newtable(L);
        lua_pushnumber(L, dMantissa);
        lua_setfield(L, -2, "Mantissa");
        lua_pushnumber(L, dExponent);
        lua_setfield(L, -2, "Exponent");
    } else {
        lua_pushnil(L);
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

// Seeds math.random from the clock and throws its first value away; a missing or failing
// "randomseed" skips both.
void SeedFromClock(lua_State* L, int nArgs)
{
    if (!PushStandardFunction(L, "math", "randomseed"))
        return;
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::uint64_t>(std::time(nullptr))));
    if (CallStandardFunction(L, 1, 0) != 0 || !PushStandardFunction(L, "math", "random"))
        return;
    for (int i = 1; i <= nArgs; ++i)
        lua_pushvalue(L, i);
    CallStandardFunction(L, nArgs, 0);
}

// Random (), Random (m) and Random (m, n). A second argument after an absent or nil first one
// is ignored: the call takes no arguments then.
int Random(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = IsArgPresent(L, 1) ? (IsArgPresent(L, 2) ? 2 : 1) : 0;
    lua_settop(L, nArgs);
    if (IsSeedPending(L)) {
        SeedFromClock(L, nArgs);
        ClearSeedPending(L);
    }
    return CallMath(L, "random", nArgs);
}

int RandomSeed(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    ClearSeedPending(L);
    int nStatus = kStatusStandardMissing;
    if (PushStandardFunction(L, "math", "randomseed")) {
        lua_pushvalue(L, 1);
        nStatus = CallStandardFunction(L, 1, 0);
    }
    lua_pushnumber(L, 0);
    CallAppSetLastError(L, nStatus);
    return 1;
}

// A hexadecimal text read by the C library's rules (leading white space, a sign, an optional
// "0x", the digits up to the first other character); the magnitude saturates above 32 bits.
struct HexReading {
    std::uint64_t nMagnitude = 0;
    bool bNegative = false;
    bool bOverflow = false;
};

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

HexReading ReadHex(const char* p)
{
    HexReading reading;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '+' || *p == '-')
        reading.bNegative = *p++ == '-';
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2]) >= 0)
        p += 2;
    for (int nDigit; (nDigit = HexDigit(*p)) >= 0; ++p) {
        reading.nMagnitude = reading.nMagnitude * 16 + static_cast<std::uint64_t>(nDigit);
        if (reading.nMagnitude > 0xFFFFFFFFu) {
            reading.bOverflow = true;
            reading.nMagnitude = 0xFFFFFFFFu;
        }
    }
    return reading;
}

// The text as a signed 32-bit number, clamped to the range.
std::int32_t HexToLong(const char* pszText)
{
    const HexReading reading = ReadHex(pszText);
    if (reading.bNegative)
        return reading.nMagnitude >= 0x80000000u ? INT32_MIN : -static_cast<std::int32_t>(reading.nMagnitude);
    return reading.nMagnitude >= 0x7FFFFFFFu ? INT32_MAX : static_cast<std::int32_t>(reading.nMagnitude);
}

// The text as an unsigned 32-bit number: out of range all bits set, a minus sign wraps around.
std::uint32_t HexToUnsignedLong(const char* pszText)
{
    const HexReading reading = ReadHex(pszText);
    if (reading.bOverflow)
        return 0xFFFFFFFFu;
    const auto nValue = static_cast<std::uint32_t>(reading.nMagnitude);
    return reading.bNegative ? 0u - nValue : nValue;
}

int HexColorToNumber(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const auto v = static_cast<std::uint32_t>(HexToLong(GetStringArg(L, 1)));
    lua_pushnumber(L, ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
    CallAppSetLastError(L, 0);
    return 1;
}

int HexToNumber(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    lua_pushnumber(L, HexToUnsignedLong(GetStringArg(L, 1)));
    CallAppSetLastError(L, 0);
    return 1;
}

int RGBToNumber(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const auto nRed = static_cast<std::uint32_t>(TruncateToInt(GetNumberArg(L, 1)));
    const auto nGreen = static_cast<std::uint32_t>(TruncateToInt(GetNumberArg(L, 2)));
    const auto nBlue = static_cast<std::uint32_t>(TruncateToInt(GetNumberArg(L, 3)));
    lua_pushnumber(L, ((nBlue & 0xFF) << 16) | ((nGreen & 0xFF) << 8) | (nRed & 0xFF));
    CallAppSetLastError(L, 0);
    return 1;
}

int Round(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const double x = GetNumberArg(L, 1);
    const int nPlaces = TruncateToInt(GetOptNumberArg(L, 2, 0));
    lua_pushnumber(L, RoundToDecimals(x, nPlaces));
    CallAppSetLastError(L, 0);
    return 1;
}

}  // namespace

const luaL_Reg g_MathLibrary[] = {
    {"Abs", Abs},
    {"Acos", Acos},
    {"Asin", Asin},
    {"Atan", Atan},
    {"Atan2", Atan2},
    {"Ceil", Ceil},
    {"Cos", Cos},
    {"Deg", Deg},
    {"Exp", Exp},
    {"Floor", Floor},
    {"Frexp", Frexp},
    {"Ldexp", Ldexp},
    {"Log", Log},
    {"Log10", Log10},
    {"Max", Max},
    {"Min", Min},
    {"Mod", Mod},
    {"Pow", Pow},
    {"Rad", Rad},
    {"Sin", Sin},
    {"Sqrt", Sqrt},
    {"Tan", Tan},
    {"Random", Random},
    {"RandomSeed", RandomSeed},
    {"HexColorToNumber", HexColorToNumber},
    {"HexToNumber", HexToNumber},
    {"RGBToNumber", RGBToNumber},
    {"Round", Round},
    {nullptr, nullptr},
};
