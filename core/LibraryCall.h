// The one place that runs a script library function, and the words its body reads the call with.
//
// A library function is one row of its library's table:
//
//     {"ReadToString", LibraryFunction<ReadToString, 1, PushEmptyText>},
//
// the body, the number of arguments the function requires, and the value it returns when it
// fails (none for a function that returns nothing). LibraryFunction runs every call the same way:
//
//   1. reset the last error (Application.ResetLastError, or its work while the scripts' field holds
//      the library's own function);
//   2. raise "%d arguments required." when fewer arguments than required were passed;
//   3. run the body, which reads its arguments, does the work, pushes its results and returns its
//      status;
//   4. when the body pushed nothing, push the row's failure value;
//   5. report the body's status (Application.SetLastError, or its work), unless the body returned
//      kStatusNotReported.
//
// A body cannot forget a status: it returns one on every way out. It pushes its results only when
// it has them; on failure it simply returns the status, and the row's failure value is pushed for
// it. Where a function's Part gives a failure result that differs from the row's (a partial
// result, a value computed on the way), the body pushes it and returns the status.
//
// Errors. Argument errors leave by longjmp through Lua: the readers below raise them, and Lua's
// error mechanism stays as it is (action plug-ins and C modules link the same Lua DLL). So a body
// keeps no C++ object with a destructor alive across anything that can raise a script error:
//   - it reads every argument first, before it makes any such object (CString, containers, a
//     utility class); the readers hand out plain values and pointers into the stack, valid while
//     the argument stays there;
//   - while such objects live, it calls no reader and nothing else that raises a script error
//     (luaL_check*, lua_error, an unprotected lua_call, a lookup that may run a script's
//     metamethod); pushing results and filling fresh tables raise only when memory runs out or a
//     finalizer of the collection step they start fails, which the libraries accept (the call's
//     objects are then not freed).
// The row's failure value and the status are pushed and reported after the body has returned,
// when its objects are gone. LibraryFunction itself holds nothing with a destructor, and
// CScriptArgs is a plain value.
//
// Readers: each names its kind and, for an optional argument, the rule that makes it absent.
//   Text(n)      a string, or a number as its text; any other value raises
//                "Argument %d must be of type string." (nil and a missing argument included)
//   Number(n)    a number, read without a check: a numeric string converts, anything else is 0
//   Integer(n)   Number(n) truncated toward zero into the int range
//   Boolean(n)   a boolean; any other value raises "Argument %d must be of type boolean."
//   Table(n)     the index n of a table argument (`const int nTable = args.Table(2);`); any other
//                value raises "Argument %d must be of type table."
//   IsFunction(n)  whether argument n is a function (callbacks are never refused)
// Optional arguments, by the two rules of "absent" the libraries use, and the lenient third:
//   XIfPresent(n, default)  the default when argument n is absent or nil; else read as X(n)
//   XIfGiven(n, default)    the default only when fewer than n arguments were passed; a nil there is
//                           read as X(n) (a type error for Text and Boolean, 0 for a number)
//   XIfX(n, default)        the value only when it is of the kind (TextIfText: a string or a
//                           number; NumberIfNumber and IntegerIfNumber: a number; BooleanIfBoolean:
//                           a boolean); else the default, never an error
//   Count(), IsPresent(n), IsGiven(n)  the number of arguments; the two tests of "absent"
//   Object<T>(name, kind)   the object of the kind by name in the caller's container (the open
//                           dialog its script belongs to, else the current page), when it is a T;
//                           null otherwise (the body then returns kStatusObjectNotFound)
//
// Writing a library function:
//   1. The body is `int Name(lua_State* L, CScriptArgs args)`; its row is
//      `{"Name", LibraryFunction<Name, n, Failure>}` with n the number of arguments it requires
//      (0 for none) and Failure the value it returns when it fails: PushNil, PushFalse, PushTrue,
//      PushEmptyText, PushZero, PushMinusOne, or none when it returns nothing.
//   2. It reads its arguments with the words above, in the order in which their errors are raised,
//      and finds its object with args.Object<T>(name, kind).
//   3. It returns its status on every way out; it pushes a failure value only where that differs
//      from the row's. A way out that reports nothing returns kStatusNotReported.
//   4. It pushes its results as usual and never lowers the stack below its arguments (the failure
//      value is pushed when the stack is no higher than the arguments).
//   5. A library's helpers that find the object or its control window (OnObject, OnObjectControl
//      and the like) return a status too; a missing object is `return kStatusObjectNotFound;`.
//   6. The common object functions come ready made (CommonFunctions in
//      scriptlib/objects/ObjectLibraryFrame.h, with SetVisibleNilAbsent for the kinds whose explicit
//      nil shows the object).
//   7. Functions that report no status at all (Application.GetLastError, SetLastError,
//      ResetLastError, ExitScript and the Debug library) stay plain lua_CFunctions.
// A function that departs from what its library documents (a mended fault, a settled ambiguity)
// says so in a comment; the others need none.
#pragma once

#include <lua.hpp>

#include <climits>

#include "core/ObjectServices.h"
#include "core/ScriptBinding.h"

// A body's status that reports nothing: the function leaves the last error as the reset left it.
inline constexpr int kStatusNotReported = INT_MIN;

// The words that read one call's arguments (see above). A plain value over the interpreter state.
class CScriptArgs {
public:
    explicit CScriptArgs(lua_State* L) : m_L(L) {}

    int Count() const { return lua_gettop(m_L); }
    bool IsPresent(int n) const { return lua_type(m_L, n) > LUA_TNIL; }
    bool IsGiven(int n) const { return lua_gettop(m_L) >= n; }

    const char* Text(int n) const
    {
        const char* pszText = lua_tolstring(m_L, n, nullptr);
        if (pszText == nullptr)
            RaiseArgumentTypeError(m_L, n, "string");
        return pszText;
    }
    double Number(int n) const { return lua_tonumber(m_L, n); }
    int Integer(int n) const { return TruncateToInt(lua_tonumber(m_L, n)); }
    bool Boolean(int n) const
    {
        if (lua_type(m_L, n) != LUA_TBOOLEAN)
            RaiseArgumentTypeError(m_L, n, "boolean");
        return lua_toboolean(m_L, n) != 0;
    }
    int Table(int n) const
    {
        CheckTableArg(m_L, n);
        return n;
    }
    bool IsFunction(int n) const { return lua_isfunction(m_L, n); }

    const char* TextIfPresent(int n, const char* pszDefault) const { return IsPresent(n) ? Text(n) : pszDefault; }
    double NumberIfPresent(int n, double dDefault) const { return IsPresent(n) ? Number(n) : dDefault; }
    int IntegerIfPresent(int n, int nDefault) const { return IsPresent(n) ? Integer(n) : nDefault; }
    bool BooleanIfPresent(int n, bool bDefault) const { return IsPresent(n) ? Boolean(n) : bDefault; }

    const char* TextIfGiven(int n, const char* pszDefault) const { return IsGiven(n) ? Text(n) : pszDefault; }
    double NumberIfGiven(int n, double dDefault) const { return IsGiven(n) ? Number(n) : dDefault; }
    int IntegerIfGiven(int n, int nDefault) const { return IsGiven(n) ? Integer(n) : nDefault; }
    bool BooleanIfGiven(int n, bool bDefault) const { return IsGiven(n) ? Boolean(n) : bDefault; }

    const char* TextIfText(int n, const char* pszDefault) const
    {
        const char* pszText = lua_tolstring(m_L, n, nullptr);
        return pszText != nullptr ? pszText : pszDefault;
    }
    double NumberIfNumber(int n, double dDefault) const
    {
        return lua_type(m_L, n) == LUA_TNUMBER ? lua_tonumber(m_L, n) : dDefault;
    }
    int IntegerIfNumber(int n, int nDefault) const
    {
        return lua_type(m_L, n) == LUA_TNUMBER ? Integer(n) : nDefault;
    }
    bool BooleanIfBoolean(int n, bool bDefault) const
    {
        return lua_type(m_L, n) == LUA_TBOOLEAN ? lua_toboolean(m_L, n) != 0 : bDefault;
    }

    // Windows build only (the object services work on the player's pages and dialogs).
    template <class T>
    T* Object(const char* pszName, int nKind) const
    {
        return dynamic_cast<T*>(FindObject(m_L, pszName, nKind));
    }

private:
    lua_State* m_L;
};

// The failure values of the rows.
using PushFailureValue = void (*)(lua_State* L);
void PushNil(lua_State* L);
void PushFalse(lua_State* L);
void PushTrue(lua_State* L);
void PushEmptyText(lua_State* L);
void PushZero(lua_State* L);
void PushMinusOne(lua_State* L);

// The two ends of every call (LibraryFunction): the reset and the count check, which give the
// interpreter's context and the number of arguments; the status report.
struct LibraryCallStart {
    CScriptContext* pContext;
    int nArgs;
};
LibraryCallStart BeginLibraryCall(lua_State* L, int nRequired);
void EndLibraryCall(lua_State* L, CScriptContext* pContext, int nStatus);

// Runs one library function: see the top of this file. The row of a function that returns one
// value names its failure value; that of a function that returns nothing names none.
template <int (*Body)(lua_State*, CScriptArgs), int nRequired, PushFailureValue pfnFailure>
int LibraryFunction(lua_State* L)
{
    const LibraryCallStart start = BeginLibraryCall(L, nRequired);
    const int nStatus = Body(L, CScriptArgs(L));
    if (lua_gettop(L) <= start.nArgs)
        pfnFailure(L);
    EndLibraryCall(L, start.pContext, nStatus);
    return 1;
}

template <int (*Body)(lua_State*, CScriptArgs), int nRequired>
int LibraryFunction(lua_State* L)
{
    CScriptContext* pContext = BeginLibraryCall(L, nRequired).pContext;
    EndLibraryCall(L, pContext, Body(L, CScriptArgs(L)));
    return 0;
}
