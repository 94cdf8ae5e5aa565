// The script libraries' shared helpers: argument checks and status codes.
#include "core/ScriptBinding.h"

#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstdio>

#include "core/ScriptContext.h"

namespace {

// The argument errors' texts.
const char kArgumentCountText[] = "%d arguments required.";
const char kArgumentTypeText[] = "Argument %d must be of type %s.";

// Application.ResetLastError () or Application.SetLastError (code), looked up and called in
// protected mode: a replaced or removed function and its errors never reach the caller.
struct StatusCall {
    // Names the field looked up in the Application table; nCode is pushed as the one argument only
    // when bWithCode is set, so the reset passes no argument and the report passes the code.
    const char* pszFunction;
    int nCode;
    bool bWithCode;
};

// Runs inside lua_cpcall, which hands the StatusCall over as light userdata at index 1. A missing
// Application table or a field that is not a function just returns, and an error raised by the
// scripts' function unwinds to lua_cpcall rather than to the running script.
int CallStatusFunction(lua_State* L)
{
    const auto* pCall = static_cast<const StatusCall*>(lua_touserdata(L, 1));
    lua_getglobal(L, "Application");
    if (!lua_istable(L, -1))
        return 0;
    lua_getfield(L, -1, pCall->pszFunction);
    if (!lua_isfunction(L, -1))
        return 0;
    if (pCall->bWithCode)
        lua_pushnumber(L, pCall->nCode);
    lua_call(L, pCall->bWithCode ? 1 : 0, 0);
    return 0;
}

void CallStatus(lua_State* L, const StatusCall& call)
{
    if (L == nullptr)
        return;
    // On failure lua_cpcall leaves one error value on the stack, and popping it leaves the
    // caller's stack as it was. The const_cast only fits the void* parameter, because
    // CallStatusFunction reads the call through a const pointer.
    if (lua_cpcall(L, CallStatusFunction, const_cast<StatusCall*>(&call)) != 0)
        lua_pop(L, 1);
}

}  // namespace

void RaiseArgumentError(lua_State* L, const char* pszMessage)
{
    const CScriptContext* pEngine = CScriptContext::FromState(L);
    lua_pushfstring(L, "%s, Line %d: %s", pEngine != nullptr ? pEngine->GetEventContext().GetString() : "",
                    pEngine != nullptr ? pEngine->GetCurrentLine(L) : 0, pszMessage);
    // lua_error leaves this function by longjmp, so nothing here may own a destructor, and control
    // never reaches the marker.
    lua_error(L);
    __builtin_unreachable();
}

// Formats the argument error in a plain buffer (nothing to destroy when the error is raised).
void RaiseArgumentTypeError(lua_State* L, int n, const char* pszType)
{
    // snprintf cuts off any longer result instead of writing past the buffer.
    char szMessage[96];
    std::snprintf(szMessage, sizeof(szMessage), kArgumentTypeText, n, pszType);
    RaiseArgumentError(L, szMessage);
}

CString FormatSyntaxErrorString(lua_State* L, const char* pszMessage)
{
    lua_Debug ar;
    const CScriptContext* pEngine = CScriptContext::FromState(L);
    // lua_getstack at level 0 fails when no function runs on the state, which gives the empty
    // result for "no script".
    if (pEngine == nullptr || lua_getstack(L, 0, &ar) == 0)
        return CString();
    CString strEvent = pEngine->GetEventContext();
    // For the context "Page1 > Button1 > On Click", Mid(nArrow + 2) skips the '>' and the space
    // after it and gives "On Click". A context without '>' is used whole, and an empty remainder
    // becomes "Unknown".
    const int nArrow = strEvent.ReverseFind('>');
    if (nArrow >= 0)
        strEvent = strEvent.Mid(nArrow + 2);
    if (strEvent.IsEmpty())
        strEvent = "Unknown";
    CString strText;
    strText.Format("%s, Line %d: %s", strEvent.GetString(), pEngine->GetCurrentLine(L), pszMessage);
    return strText;
}

int CheckArgCount(lua_State* L, int n)
{
    const int nCount = lua_gettop(L);
    // Extra arguments are allowed, and the full count is returned so that callers can read
    // optional ones. With n = 2 and one argument passed, the error reads "2 arguments required.".
    if (nCount < n) {
        char szMessage[64];
        std::snprintf(szMessage, sizeof(szMessage), kArgumentCountText, n);
        RaiseArgumentError(L, szMessage);
    }
    return nCount;
}

void CheckTableArg(lua_State* L, int n)
{
    // Checks the exact type, so a missing or nil argument also raises the table error.
    if (lua_type(L, n) != LUA_TTABLE)
        RaiseArgumentTypeError(L, n, "table");
}

namespace {

constexpr double kAddressLimit = 9007199254740992.0;  // 2^53

}  // namespace

void PushAddressNumber(lua_State* L, std::uintptr_t nAddress)
{
    const auto nWide = static_cast<std::uint64_t>(nAddress);
    // Compares as a double, so an address at 2^53 or above gives nil and not a number rounded to a
    // neighbouring integer.
    if (static_cast<double>(nWide) >= kAddressLimit)
        lua_pushnil(L);
    else
        lua_pushnumber(L, static_cast<lua_Number>(nWide));
}

std::uintptr_t GetAddressArg(lua_State* L, int n)
{
    // lua_tonumber gives 0 for a non-number, which reads as no address. The negated range test
    // also rejects NaN, because every comparison with NaN is false. For example, 12.9 truncates to
    // 12, and -1.5 truncates to -1 and returns 0.
    const double d = std::trunc(lua_tonumber(L, n));
    if (!(d >= 0.0 && d < kAddressLimit))
        return 0;
    const auto nWide = static_cast<std::uint64_t>(d);
    // An address wider than the platform's pointers is none of ours.
    if (static_cast<std::uint64_t>(static_cast<std::uintptr_t>(nWide)) != nWide)
        return 0;
    return static_cast<std::uintptr_t>(nWide);
}

void PushText(lua_State* L, const CString& strText)
{
    lua_pushlstring(L, strText.GetString(), static_cast<size_t>(strText.GetLength()));
}

void SetNumberField(lua_State* L, const char* pszKey, double dValue)
{
    lua_pushnumber(L, dValue);
    // Once the value is pushed, the table sits at -2. lua_setfield pops the value and leaves the
    // table on top for the next field.
    lua_setfield(L, -2, pszKey);
}

void SetStringField(lua_State* L, const char* pszKey, const char* pszValue)
{
    lua_pushstring(L, pszValue);
    lua_setfield(L, -2, pszKey);
}

void SetTextField(lua_State* L, const char* pszKey, const CString& strValue)
{
    PushText(L, strValue);
    lua_setfield(L, -2, pszKey);
}

void SetBooleanField(lua_State* L, const char* pszKey, bool bValue)
{
    lua_pushboolean(L, bValue ? 1 : 0);
    lua_setfield(L, -2, pszKey);
}

CScriptContext* CallAppResetLastError(lua_State* L)
{
    CScriptContext* pContext = CScriptContext::FromState(L);
    if (pContext != nullptr) {
        // The scripts' fields as they are now: a function put in place counts from this call on.
        pContext->CheckStatusFunctions(L);
        // When the scripts still hold the library's own ResetLastError, the code is set to 0 here
        // and no Lua call is made.
        if (pContext->ResetLastErrorDirectly())
            return pContext;
    }
    // Reached without a context or after the field was replaced. The context, which may be null,
    // is still returned for the CallAppSetLastError that follows.
    CallStatus(L, StatusCall{"ResetLastError", 0, false});
    return pContext;
}

void CallAppSetLastError(lua_State* L, CScriptContext* pContext, int nCode)
{
    // A null context from the reset means the scripts' SetLastError is always called through Lua.
    if (pContext == nullptr || !pContext->SetLastErrorDirectly(L, nCode))
        CallStatus(L, StatusCall{"SetLastError", nCode, true});
}

int MapShellErrorCode(int nError)
{
    // Only the listed codes map to specific statuses: 2 gives kStatusFileNotFound (1000), and
    // every other code gives kStatusFailure.
    switch (nError) {
    case 2: return 1000;
    case 3: return 1002;
    case 5: return 1004;
    case 8: return 1012;
    case 11: return 1003;
    case 26: return 1014;
    case 27: return 1005;
    case 28: return 1008;
    case 29: return 1007;
    case 30: return 1006;
    case 31: return 1011;
    case 32: return 1009;
    default: return kStatusFailure;
    }
}

int TruncateToInt(double d)
{
    // NaN fails both bound tests, so it is caught first. The clamps avoid the undefined behaviour
    // of casting an out-of-range double to int. For example, 3.9 gives 3, -3.9 gives -3, and 1e10
    // gives INT_MAX.
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}
