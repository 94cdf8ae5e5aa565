#include "services/ErrorMessages.h"

#include <lua.hpp>

CString GetErrorMessageText(lua_State* L, int nCode)
{
    lua_getglobal(L, "_tblErrorMessages");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return CString();
    }
    // Raw access: a metatable of the script's table cannot raise an error outside a protected call.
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
