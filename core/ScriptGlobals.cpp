#include "core/ScriptGlobals.h"

#include <lua.hpp>

#include "core/ScriptContext.h"
#include "util/ScriptHold.h"

namespace {

constexpr const char* kNotificationMessages = "_tblNotificationMessages";

}  // namespace

void PushRawGlobal(lua_State* L, const char* pszName)
{
    lua_pushstring(L, pszName);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

void SetRawGlobal(lua_State* L, const char* pszName)
{
    lua_pushstring(L, pszName);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

void SetCommandLineArgsGlobal(lua_State* L, int argc, const char* const* argv)
{
    lua_newtable(L);
    int nIndex = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        lua_pushstring(L, argv[i]);
        lua_rawseti(L, -2, ++nIndex);
    }
    SetRawGlobal(L, "_CommandLineArgs");
}

void CreateNotificationMessages(lua_State* L)
{
    lua_newtable(L);
    SetRawGlobal(L, kNotificationMessages);
}

void SetNotificationMessage(lua_State* L, const char* pszKey, const char* pszText)
{
    PushRawGlobal(L, kNotificationMessages);
    if (lua_istable(L, -1)) {
        // Raw access: a metatable a script gave the table cannot raise an error here, outside
        // any protected call.
        lua_pushstring(L, pszKey);
        lua_pushstring(L, pszText);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

CString GetNotificationMessage(lua_State* L, const char* pszKey)
{
    CString strText;
    PushRawGlobal(L, kNotificationMessages);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, pszKey);
        lua_rawget(L, -2);
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
            size_t nLength = 0;
            const char* pszValue = lua_tolstring(L, -1, &nLength);
            strText = CString(pszValue, static_cast<int>(nLength));
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return strText;
}

namespace {

// What CallGlobalFunction's protected part is given, and whether it found a function.
struct GlobalCall {
    const char* pszName;
    int nResults;
    bool bFound;
};

// Runs protected with the call's description below the arguments: looks the global up and, when
// it is a function, calls it with the arguments.
int LookUpAndCall(lua_State* L)
{
    auto* pCall = static_cast<GlobalCall*>(lua_touserdata(L, 1));
    lua_remove(L, 1);
    lua_getglobal(L, pCall->pszName);
    if (!lua_isfunction(L, -1))
        return 0;
    pCall->bFound = true;
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, pCall->nResults);
    return pCall->nResults;
}

// Whether the close hook of the name allows the close: only the boolean false refuses.
bool HookAllowsClose(lua_State* L, const char* pszHook, int nArgs)
{
    return !(CallScriptHook(L, pszHook, nArgs, 1) == 0 && lua_isboolean(L, -1) && !lua_toboolean(L, -1));
}

}  // namespace

int CallGlobalFunction(lua_State* L, const char* pszName, int nArgs, int nResults)
{
    // Inside work that holds scripts off the hook is not called, as if it did not exist.
    if (CScriptHold::IsHeld()) {
        lua_pop(L, nArgs);
        return kNoGlobalFunction;
    }
    GlobalCall call{pszName, nResults, false};
    lua_pushcfunction(L, LookUpAndCall);
    lua_insert(L, -(nArgs + 1));
    lua_pushlightuserdata(L, &call);
    lua_insert(L, -(nArgs + 1));
    const int nResult = lua_pcall(L, nArgs + 1, nResults, 0);
    if (call.bFound)
        return nResult;
    lua_pop(L, nResult == 0 ? nResults : 1);
    return kNoGlobalFunction;
}

int CallScriptHook(lua_State* L, const char* pszName, int nArgs, int nResults)
{
    const CScriptContext::OwnerScope scope(CScriptContext::FromState(L), CScriptOwner());
    return CallGlobalFunction(L, pszName, nArgs, nResults);
}

bool CallQueryAllowProjectClose(lua_State* L)
{
    const int nTop = lua_gettop(L);
    const bool bAllow = HookAllowsClose(L, "QueryAllowProjectClose", 0);
    lua_settop(L, nTop);
    return bAllow;
}

bool CallQueryAllowDialogClose(lua_State* L, const char* pszDialogName)
{
    const int nTop = lua_gettop(L);
    lua_pushstring(L, pszDialogName);
    const bool bAllow = HookAllowsClose(L, "QueryAllowDialogClose", 1);
    lua_settop(L, nTop);
    return bAllow;
}

CString SourceDriveOf(const CString& strFolder)
{
    if (strFolder.Left(2) == "\\\\") {
        const int nSlash = strFolder.Find('\\', 2);
        return nSlash < 0 ? strFolder : strFolder.Left(nSlash);
    }
    return strFolder.Left(2);
}

CString FileNameOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    const int nForward = strPath.ReverseFind('/');
    return strPath.Mid((nSlash > nForward ? nSlash : nForward) + 1);
}

CString AppendToPathVariable(const CString& strPath, const CString& strFolder)
{
    CString strResult = strPath;
    strResult.TrimRight('\\');
    return strResult + ";" + strFolder;
}
