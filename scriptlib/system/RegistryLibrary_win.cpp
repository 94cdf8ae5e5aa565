// The Registry library: project scripts create, list, read, write and delete registry keys and
// values through CKoRegistry. Each function reads its arguments, makes one call and turns the
// true or false into a status code. The first argument of every function is the root number, the
// second the key path.
#include "scriptlib/system/RegistryLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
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

// An access mask: a number from 0 to 2^32 - 1 as it is, any other truncated into the int range
// and taken as its 32 bits.
std::uint32_t AccessMask(double d)
{
    if (d >= 0 && d < 4294967296.0) return static_cast<std::uint32_t>(d);
    return static_cast<std::uint32_t>(TruncateToInt(d));
}

int ChangeStatus(bool bChanged, int nFailure)
{
    return bChanged ? kStatusSuccess : nFailure;
}

// Registry.GetKeyNames and Registry.GetValueNames (root, key): the names the lister appends as a
// table (keys 1, 2, ...), nil when there are none; status kStatusKeyMissing when the key does not
// exist, nFailure when the listing fails.
template <int nFailure, bool (*pfnList)(int, const char*, CStringList&)>
int ListNames(lua_State* L, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    if (!CKoRegistry::DoesKeyExist(nRoot, pszKey))
        return kStatusKeyMissing;
    CStringList names;
    if (!pfnList(nRoot, pszKey, names))
        return nFailure;
    if (names.IsEmpty())
        return kStatusSuccess;
    lua_createtable(L, static_cast<int>(names.GetCount()), 0);
    int nIndex = 0;
    for (POSITION pos = names.GetHeadPosition(); pos;) {
        lua_pushstring(L, names.GetNext(pos));
        lua_rawseti(L, -2, ++nIndex);
    }
    return kStatusSuccess;
}

int CreateKey(lua_State*, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    return ChangeStatus(CKoRegistry::CreateKey(nRoot, pszKey), kStatusKeyNotCreated);
}

int DeleteKey(lua_State*, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    return ChangeStatus(CKoRegistry::DeleteKey(nRoot, pszKey), kStatusKeyNotDeleted);
}

int DeleteValue(lua_State*, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    const char* pszName = args.Text(3);
    return ChangeStatus(CKoRegistry::DeleteValue(nRoot, pszKey, pszName), kStatusValueNotDeleted);
}

int DoesKeyExist(lua_State* L, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    lua_pushboolean(L, CKoRegistry::DoesKeyExist(nRoot, pszKey) ? 1 : 0);
    return kStatusSuccess;
}

int GetAccess(lua_State* L, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    // A passed mask counts even when it is nil (then 0).
    const std::uint32_t nAccess = args.IsGiven(3) ? AccessMask(args.Number(3)) : kAllAccess;
    lua_pushboolean(L, CKoRegistry::GetAccess(nRoot, pszKey, nAccess) ? 1 : 0);
    return kStatusSuccess;
}

int GetValue(lua_State* L, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    const char* pszName = args.Text(3);
    // The expand flag counts as absent only when it is not passed: a nil raises the type error.
    const bool bExpand = args.BooleanIfGiven(4, true);
    CString strText;
    const bool bRead = CKoRegistry::GetValue(nRoot, pszKey, pszName, "", strText, bExpand);
    PushText(L, strText);
    return bRead ? kStatusSuccess : kStatusValueNotRead;
}

int GetValueType(lua_State* L, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    const char* pszName = args.Text(3);
    std::uint32_t nType = 0;
    if (!CKoRegistry::GetValueType(nRoot, pszKey, pszName, nType))
        return kStatusTypeKeyNotOpened;
    lua_pushnumber(L, static_cast<lua_Number>(nType));
    return kStatusSuccess;
}

int SetValue(lua_State*, CScriptArgs args)
{
    const int nRoot = args.Integer(1);
    const char* pszKey = args.Text(2);
    const char* pszName = args.Text(3);
    const char* pszData = args.Text(4);
    const int nType = args.IntegerIfPresent(5, kDefaultType);
    return ChangeStatus(CKoRegistry::SetValue(nRoot, pszKey, pszName, pszData, nType), kStatusValueNotWritten);
}

}  // namespace

const luaL_Reg g_RegistryLibrary[] = {
    {"CreateKey", LibraryFunction<CreateKey, 2>},
    {"DeleteKey", LibraryFunction<DeleteKey, 2>},
    {"DeleteValue", LibraryFunction<DeleteValue, 3>},
    {"DoesKeyExist", LibraryFunction<DoesKeyExist, 2, PushFalse>},
    {"GetAccess", LibraryFunction<GetAccess, 2, PushFalse>},
    {"GetKeyNames", LibraryFunction<ListNames<kStatusKeysNotListed, CKoRegistry::GetKeyNames>, 2, PushNil>},
    {"GetValue", LibraryFunction<GetValue, 3, PushEmptyText>},
    {"GetValueNames", LibraryFunction<ListNames<kStatusValuesNotListed, CKoRegistry::GetValueNames>, 2, PushNil>},
    {"GetValueType", LibraryFunction<GetValueType, 3, PushMinusOne>},
    {"SetValue", LibraryFunction<SetValue, 4>},
    {nullptr, nullptr},
};
