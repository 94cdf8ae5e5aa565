#include "services/ErrorMessages.h"

#include <lua.hpp>

#include "core/ScriptGlobals.h"

CString GetErrorMessageText(lua_State* L, int nCode)
{
    // Raw access, to the global and to the table: a status report runs no metamethod of the
    // scripts' and raises no error, whatever guard they put on their globals.
    PushRawGlobal(L, "_tblErrorMessages");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return CString();
    }
    lua_rawgeti(L, -1, nCode);
    CString strText;
    if (lua_type(L, -1) == LUA_TSTRING) {
        size_t nLength = 0;
        const char* pszText = lua_tolstring(L, -1, &nLength);
        strText = CString(pszText, static_cast<int>(nLength));
    }
    lua_pop(L, 2);
    return strText;
}

CString FormatLastErrorTrace(int nCode, const CString& strText)
{
    CString strLine;
    strLine.Format("TRACE: LastError = %d (\"%s\")\r\n", nCode, strText.GetString());
    return strLine;
}
