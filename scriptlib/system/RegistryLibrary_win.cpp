// The Registry library over CKoRegistry: each function reads its arguments, makes one call and
// turns the true or false into a status code. The first argument of every function is the root
// number, the second the key path.
#include "scriptlib/system/RegistryLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "util/KoRegistry.h"

namespace {

constexpr int kStatusKeyNotCreated = 1600;
constexpr int kStatusKeyNotDeleted = 1601;
constexpr int kStatusValueNotDeleted = 1602;
constexpr int kStatusKeyMissing = 1603;
constexpr int kStatusKeysNotListed = 1604;
constexpr int kStatusValueNotRead = 1605;
constexpr int kStatusValuesNotListed = 1606;
constexpr int kStatusTypeKeyNotOpened = 1607;
constexpr int kStatusValueNotWritten = 1608;

constexpr std::uint32_t kAllAccess = 0xF003F;
constexpr int kDefaultType = 1;

int GetRootArg(lua_State* L) { return TruncateToInt(GetNumberArg(L, 1)); }

// An access mask: a number from 0 to 2^32 - 1 as it is, any other truncated into the int range
// and taken as its 32 bits.
std::uint32_t GetAccessArg(lua_State* L, int n)
{
    const double d = GetNumberArg(L, n);
    if (d >= 0 && d < 4294967296.0) return static_cast<std::uint32_t>(d);
    return static_cast<std::uint32_t>(TruncateToInt(d));
}

// Runs a change and reports nFailure when it fails.
template <class CHANGE>
int ReportChange(lua_State* L, int nFailure, CHANGE change)
{
    CallAppSetLastError(L, change() ? kStatusSuccess : nFailure);
    return 0;
}

// Registry.GetKeyNames and Registry.GetValueNames (root, key): the names the lister appends as a
// table (keys 1, 2, ...), nil when there are none; status kStatusKeyMissing when the key does not
// exist, nFailure when the listing fails.
int ListNames(lua_State* L, int nFailure, bool (*pfnList)(int, const char*, CStringList&))
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    int nStatus = kStatusSuccess;
    {
        CStringList names;
        if (!CKoRegistry::DoesKeyExist(nRoot, pszKey))
            nStatus = kStatusKeyMissing;
        else if (!pfnList(nRoot, pszKey, names))
            nStatus = nFailure;
        if (nStatus != kStatusSuccess || names.IsEmpty()) {
            lua_pushnil(L);
        } else {
            lua_createtable(L, static_cast<int>(names.GetCount()), 0);
            int nIndex = 0;
            for (POSITION pos = names.GetHeadPosition(); pos;) {
                lua_pushstring(L, names.GetNext(pos));
                lua_rawseti(L, -2, ++nIndex);
            }
        }
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int CreateKey(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    return ReportChange(L, kStatusKeyNotCreated, [=] { return CKoRegistry::CreateKey(nRoot, pszKey); });
}

int DeleteKey(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    return ReportChange(L, kStatusKeyNotDeleted, [=] { return CKoRegistry::DeleteKey(nRoot, pszKey); });
}

int DeleteValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    const char* pszName = GetStringArg(L, 3);
    return ReportChange(L, kStatusValueNotDeleted,
                        [=] { return CKoRegistry::DeleteValue(nRoot, pszKey, pszName); });
}

int DoesKeyExist(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    lua_pushboolean(L, CKoRegistry::DoesKeyExist(nRoot, pszKey) ? 1 : 0);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetAccess(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    // A passed mask counts even when it is nil (then 0).
    const std::uint32_t nAccess = lua_gettop(L) >= 3 ? GetAccessArg(L, 3) : kAllAccess;
    lua_pushboolean(L, CKoRegistry::GetAccess(nRoot, pszKey, nAccess) ? 1 : 0);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetKeyNames(lua_State* L) { return ListNames(L, kStatusKeysNotListed, CKoRegistry::GetKeyNames); }

int GetValueNames(lua_State* L) { return ListNames(L, kStatusValuesNotListed, CKoRegistry::GetValueNames); }

int GetValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    const char* pszName = GetStringArg(L, 3);
    // The expand flag counts as absent only when it is not passed: a nil raises the type error.
    const bool bExpand = lua_gettop(L) >= 4 ? GetBooleanArg(L, 4) : true;
    bool bRead = false;
    {
        CString strText;
        bRead = CKoRegistry::GetValue(nRoot, pszKey, pszName, "", strText, bExpand);
        PushText(L, strText);
    }
    CallAppSetLastError(L, bRead ? kStatusSuccess : kStatusValueNotRead);
    return 1;
}

int GetValueType(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 3);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    const char* pszName = GetStringArg(L, 3);
    std::uint32_t nType = 0;
    const bool bOpened = CKoRegistry::GetValueType(nRoot, pszKey, pszName, nType);
    lua_pushnumber(L, bOpened ? static_cast<lua_Number>(nType) : -1);
    CallAppSetLastError(L, bOpened ? kStatusSuccess : kStatusTypeKeyNotOpened);
    return 1;
}

int SetValue(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 4);
    const int nRoot = GetRootArg(L);
    const char* pszKey = GetStringArg(L, 2);
    const char* pszName = GetStringArg(L, 3);
    const char* pszData = GetStringArg(L, 4);
    const int nType = TruncateToInt(GetOptNumberArg(L, 5, kDefaultType));
    return ReportChange(L, kStatusValueNotWritten,
                        [=] { return CKoRegistry::SetValue(nRoot, pszKey, pszName, pszData, nType); });
}

}  // namespace

const luaL_Reg g_RegistryLibrary[] = {
    {"CreateKey", CreateKey},
    {"DeleteKey", DeleteKey},
    {"DeleteValue", DeleteValue},
    {"DoesKeyExist", DoesKeyExist},
    {"GetAccess", GetAccess},
    {"GetKeyNames", GetKeyNames},
    {"GetValue", GetValue},
    {"GetValueNames", GetValueNames},
    {"GetValueType", GetValueType},
    {"SetValue", SetValue},
    {nullptr, nullptr},
};
