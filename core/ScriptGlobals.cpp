#include "core/ScriptGlobals.h"

#include <lua.hpp>

#include "core/ScriptContext.h"

namespace {

constexpr const char* kNotificationMessages = "_tblNotificationMessages";

// Pushes the global `_tblNotificationMessages`, read raw: the file jobs and transfers read their
// captions while they hold files open, where a script's metamethod (a guard on `_G` against
// undeclared globals) must not raise an error.
void PushNotificationMessages(lua_State* L)
{
    lua_pushstring(L, kNotificationMessages);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

}  // namespace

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
    lua_setglobal(L, "_CommandLineArgs");
}

void CreateNotificationMessages(lua_State* L)
{
    lua_newtable(L);
    lua_setglobal(L, kNotificationMessages);
}

void SetNotificationMessage(lua_State* L, const char* pszKey, const char* pszText)
{
    PushNotificationMessages(L);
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
    PushNotificationMessages(L);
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

int CallScriptHook(lua_State* L, int nArgs, int nResults)
{
    const CScriptContext::OwnerScope scope(CScriptContext::FromState(L), CScriptOwner());
    return lua_pcall(L, nArgs, nResults, 0);
}

bool CallQueryAllowProjectClose(lua_State* L)
{
    const int nTop = lua_gettop(L);
    bool bAllow = true;
    lua_getglobal(L, "QueryAllowProjectClose");
    if (lua_isfunction(L, -1)) {
        if (CallScriptHook(L, 0, 1) == 0)
            bAllow = !(lua_isboolean(L, -1) && !lua_toboolean(L, -1));
    }
    lua_settop(L, nTop);
    return bAllow;
}

bool CallQueryAllowDialogClose(lua_State* L, const char* pszDialogName)
{
    const int nTop = lua_gettop(L);
    bool bAllow = true;
    lua_getglobal(L, "QueryAllowDialogClose");
    if (lua_isfunction(L, -1)) {
        lua_pushstring(L, pszDialogName);
        if (CallScriptHook(L, 1, 1) == 0)
            bAllow = !(lua_isboolean(L, -1) && !lua_toboolean(L, -1));
    }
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
