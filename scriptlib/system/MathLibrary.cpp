// The Math library: numeric functions for project scripts (trigonometry, powers and logarithms,
// rounding, random numbers, colour and hexadecimal conversions). The wrappers call the scripts'
// own `math` table by name (StandardLibraryCall.h) with the script's argument values unchanged;
// their failure result is 0.
#include "scriptlib/system/MathLibrary.h"

#include <lua.hpp>

#include <cctype>
#include <cstdint>
#include <ctime>

#include "core/LibraryCall.h"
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

// math.<name> over the script's arguments 1..nArgs; pushes its result as a number and returns the
// status (nothing pushed on failure).
int CallMath(lua_State* L, const char* pszName, int nArgs)
{
    if (!PushStandardFunction(L, "math", pszName))
        return kStatusStandardMissing;
    for (int i = 1; i <= nArgs; ++i)
        lua_pushvalue(L, i);
    const int nStatus = CallStandardFunction(L, nArgs, 1);
    if (nStatus != 0)
        return nStatus;
    const lua_Number dResult = lua_tonumber(L, -1);
    lua_pop(L, 1);
    lua_pushnumber(L, dResult);
    return kStatusSuccess;
}

// The body of a wrapper over math.<name> with the count of arguments its row requires.
#define KV_MATH_WRAPPER(Function, name, count) \
    int Function(lua_State* L, CScriptArgs) { return CallMath(L, name, count); }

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
int InDomain(lua_State* L, CScriptArgs args, const char* pszName)
{
    const double x = args.Number(1);
    if (x >= -1 && x <= 1)
        return CallMath(L, pszName, 1);
    return kStatusOutOfDomain;
}

int Acos(lua_State* L, CScriptArgs args)
{
    return InDomain(L, args, "acos");
}

int Asin(lua_State* L, CScriptArgs args)
{
    return InDomain(L, args, "asin");
}

int Frexp(lua_State* L, CScriptArgs)
{
    if (!PushStandardFunction(L, "math", "frexp"))
        return kStatusStandardMissing;
    lua_pushvalue(L, 1);
    const int nStatus = CallStandardFunction(L, 1, 2);
    if (nStatus != 0)
        return nStatus;
    const lua_Number dMantissa = lua_tonumber(L, -2);
    const lua_Number dExponent = lua_tonumber(L, -1);
    lua_pop(L, 2);
    lua_newtable(L);
    lua_pushnumber(L, dMantissa);
    lua_setfield(L, -2, "Mantissa");
    lua_pushnumber(L, dExponent);
    lua_setfield(L, -2, "Exponent");
    return kStatusSuccess;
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
int Random(lua_State* L, CScriptArgs args)
{
    const int nArgs = args.IsPresent(1) ? (args.IsPresent(2) ? 2 : 1) : 0;
    if (IsSeedPending(L)) {
        SeedFromClock(L, nArgs);
        ClearSeedPending(L);
    }
    return CallMath(L, "random", nArgs);
}

int RandomSeed(lua_State* L, CScriptArgs)
{
    ClearSeedPending(L);
    if (!PushStandardFunction(L, "math", "randomseed"))
        return kStatusStandardMissing;
    lua_pushvalue(L, 1);
    return CallStandardFunction(L, 1, 0);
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

int HexColorToNumber(lua_State* L, CScriptArgs args)
{
    const auto v = static_cast<std::uint32_t>(HexToLong(args.Text(1)));
    lua_pushnumber(L, ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
    return kStatusSuccess;
}

int HexToNumber(lua_State* L, CScriptArgs args)
{
    lua_pushnumber(L, HexToUnsignedLong(args.Text(1)));
    return kStatusSuccess;
}

int RGBToNumber(lua_State* L, CScriptArgs args)
{
    const auto nRed = static_cast<std::uint32_t>(args.Integer(1));
    const auto nGreen = static_cast<std::uint32_t>(args.Integer(2));
    const auto nBlue = static_cast<std::uint32_t>(args.Integer(3));
    lua_pushnumber(L, ((nBlue & 0xFF) << 16) | ((nGreen & 0xFF) << 8) | (nRed & 0xFF));
    return kStatusSuccess;
}

int Round(lua_State* L, CScriptArgs args)
{
    const double x = args.Number(1);
    const int nPlaces = args.IntegerIfPresent(2, 0);
    lua_pushnumber(L, RoundToDecimals(x, nPlaces));
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_MathLibrary[] = {
    {"Abs", LibraryFunction<Abs, 1, PushZero>},
    {"Acos", LibraryFunction<Acos, 1, PushZero>},
    {"Asin", LibraryFunction<Asin, 1, PushZero>},
    {"Atan", LibraryFunction<Atan, 1, PushZero>},
    {"Atan2", LibraryFunction<Atan2, 2, PushZero>},
    {"Ceil", LibraryFunction<Ceil, 1, PushZero>},
    {"Cos", LibraryFunction<Cos, 1, PushZero>},
    {"Deg", LibraryFunction<Deg, 1, PushZero>},
    {"Exp", LibraryFunction<Exp, 1, PushZero>},
    {"Floor", LibraryFunction<Floor, 1, PushZero>},
    {"Frexp", LibraryFunction<Frexp, 1, PushNil>},
    {"Ldexp", LibraryFunction<Ldexp, 2, PushZero>},
    {"Log", LibraryFunction<Log, 1, PushZero>},
    {"Log10", LibraryFunction<Log10, 1, PushZero>},
    {"Max", LibraryFunction<Max, 2, PushZero>},
    {"Min", LibraryFunction<Min, 2, PushZero>},
    {"Mod", LibraryFunction<Mod, 2, PushZero>},
    {"Pow", LibraryFunction<Pow, 2, PushZero>},
    {"Rad", LibraryFunction<Rad, 1, PushZero>},
    {"Sin", LibraryFunction<Sin, 1, PushZero>},
    {"Sqrt", LibraryFunction<Sqrt, 1, PushZero>},
    {"Tan", LibraryFunction<Tan, 1, PushZero>},
    {"Random", LibraryFunction<Random, 0, PushZero>},
    {"RandomSeed", LibraryFunction<RandomSeed, 1, PushZero>},
    {"HexColorToNumber", LibraryFunction<HexColorToNumber, 1, PushZero>},
    {"HexToNumber", LibraryFunction<HexToNumber, 1, PushZero>},
    {"RGBToNumber", LibraryFunction<RGBToNumber, 3, PushZero>},
    {"Round", LibraryFunction<Round, 1, PushZero>},
    {nullptr, nullptr},
};
