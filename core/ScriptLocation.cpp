// Script locations: where a running script comes from.
#include "core/ScriptLocation.h"

#include <lua.hpp>

#include <cstring>

const char* FindChunkLocation(const char* pszChunk, size_t& nLength)
{
    if (pszChunk == nullptr)
        return nullptr;
    const char* pszEnd = std::strstr(pszChunk, "\r\n");
    if (pszEnd == nullptr || pszEnd - pszChunk < 5)
        return nullptr;
    for (const char* p = pszChunk; p + 4 <= pszEnd; ++p) {
        if (std::memcmp(p, "--@@", 4) == 0) {
            nLength = static_cast<size_t>(pszEnd - (p + 4));
            return p + 4;
        }
    }
    return nullptr;
}

CString GetChunkLocation(const char* pszChunk)
{
    size_t nLength = 0;
    const char* pszLocation = FindChunkLocation(pszChunk, nLength);
    return pszLocation != nullptr ? CString(pszLocation, static_cast<int>(nLength)) : CString();
}

CString GetCallerLocation(lua_State* L)
{
    if (L == nullptr)
        return CString();
    lua_Debug ar;
    if (lua_getstack(L, 1, &ar) == 0 || lua_getinfo(L, "nS", &ar) == 0)
        return CString();
    return GetChunkLocation(ar.source);
}

CString GetLocationOwner(const CString& strLocation)
{
    const int nArrow = strLocation.Find("->");
    if (nArrow < 0)
        return CString();
    CString strOwner = strLocation.Left(nArrow);
    strOwner.TrimRight();
    return strOwner;
}

CString GetCallerOwnerName(lua_State* L)
{
    return GetLocationOwner(GetCallerLocation(L));
}

CString GetLocationTail(const CString& strLocation)
{
    const int nArrow = strLocation.Find("->");
    if (nArrow < 0)
        return CString();
    CString strTail = strLocation.Mid(nArrow + 2);
    strTail.Trim();
    return strTail;
}

