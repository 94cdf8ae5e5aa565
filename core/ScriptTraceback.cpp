// The traceback added to run-time errors and the text of the error box.
//
// The traceback handler runs inside the interpreter's error handling: it builds its text on the
// interpreter's stack only, so that no C++ object is alive should the interpreter raise.
#include "core/ScriptTraceback.h"

#include <lua.hpp>

#include <cctype>
#include <cstring>

#include "core/ScriptLocation.h"

namespace {

// The standard traceback's limits: the first levels listed, then the last ones.
constexpr int kFirstLevels = 12;
constexpr int kLastLevels = 10;

// Pushes the text of one level and returns the number of values pushed.
int PushLevelText(lua_State* L, int nNumber, const lua_Debug& ar)
{
    size_t nLocation = 0;
    const char* pszLocation = FindChunkLocation(ar.source, nLocation);
    lua_pushfstring(L, "\n%d: [", nNumber);
    if (pszLocation != nullptr)
        lua_pushlstring(L, pszLocation, nLocation);
    else
        lua_pushstring(L, ar.short_src);
    lua_pushliteral(L, "] ");
    int nPushed = 3;
    if (ar.currentline > 0) {
        lua_pushfstring(L, "Line: %d", pszLocation != nullptr ? ar.currentline - 1 : ar.currentline);
        ++nPushed;
    }
    if (*ar.namewhat != '\0')
        lua_pushfstring(L, " in function '%s'", ar.name);
    else if (*ar.what == 'm')
        lua_pushliteral(L, " in main chunk");
    else if (*ar.what == 'C' || *ar.what == 't')
        lua_pushliteral(L, " ?");
    else
        lua_pushfstring(L, " in function <%s:%d>", ar.short_src, ar.linedefined);
    return nPushed + 1;
}

}  // namespace

int TracebackHandler(lua_State* L)
{
    if (!lua_isstring(L, 1))
        return 1;
    size_t nLength = 0;
    const char* pszMessage = lua_tolstring(L, 1, &nLength);
    if (nLength == sizeof(kSilentStopMessage) - 1 &&
        std::memcmp(pszMessage, kSilentStopMessage, nLength) == 0)
        return 1;

    int nLevel = 1;  // level 0 is this handler
    lua_settop(L, 1);
    lua_pushliteral(L, "\n\nStack Traceback:\n");
    lua_concat(L, 2);

    int nNumber = 0;
    bool bFirstPart = true;
    lua_Debug ar;
    while (lua_getstack(L, nLevel++, &ar) != 0) {
        if (nLevel > kFirstLevels && bFirstPart) {
            if (lua_getstack(L, nLevel + kLastLevels, &ar) == 0) {
                --nLevel;  // no more than the last ones remain: list this level too
            } else {
                lua_pushliteral(L, "\n\t...");
                lua_concat(L, 2);
                while (lua_getstack(L, nLevel + kLastLevels, &ar) != 0)
                    ++nLevel;
            }
            bFirstPart = false;
            continue;
        }
        lua_getinfo(L, "Snl", &ar);
        if (std::strcmp(ar.short_src, "[C]") == 0)
            continue;
        lua_concat(L, 1 + PushLevelText(L, ++nNumber, ar));
    }
    return 1;
}

CString FormatErrorReport(const CString& strMessage)
{
    if (strMessage.GetLength() <= 2)
        return strMessage;
    CString strShown;
    if (strMessage[0] != '[') {
        strShown.Format("Error: %s", strMessage.GetString());
        return strShown;
    }
    // The loader's position head: "[chunk name]:line:". The chunk name is the start of the
    // script text and can hold "]" itself, so the head ends at the first "]:" followed by a line
    // number and ":".
    CString strText = "Unknown error";
    for (int nClose = strMessage.Find("]:"); nClose >= 0; nClose = strMessage.Find("]:", nClose + 1)) {
        int i = nClose + 2;
        while (std::isdigit(static_cast<unsigned char>(strMessage[i])))
            ++i;
        if (i > nClose + 2 && strMessage[i] == ':') {
            strText = strMessage.Mid(i);
            strText.TrimLeft(": ");
            break;
        }
    }
    strShown.Format("Error: %s", strText.GetString());
    return strShown;
}
