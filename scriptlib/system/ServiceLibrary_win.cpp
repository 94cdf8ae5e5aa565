// The Service library: project scripts query, start, stop, pause, continue, delete and create the
// system's services through CKoNTServiceManager. Each function reads its arguments, asks a fresh
// manager and turns the result into a status code.
#include "scriptlib/system/ServiceLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "util/KoNTServiceManager.h"

namespace {

constexpr int kStatusManagerNotOpened = 6001;
constexpr int kStatusStateNotRead = 6002;
constexpr int kStatusNoSuchService = 6003;
constexpr int kStatusContinueFailed = 6004;
constexpr int kStatusStopFailed = 6005;
constexpr int kStatusStartFailed = 6006;
constexpr int kStatusPauseFailed = 6007;
constexpr int kStatusDeleteFailed = 6008;
// Create: results 3 to 11 of the manager are 6009 to 6017.
constexpr int kStatusCreateFailed = 6009;

// The status of a state change's result; nRefused for a refused operation.
int ControlStatus(int nResult, int nRefused)
{
    switch (nResult) {
    case CKoNTServiceManager::kDone:
        return kStatusSuccess;
    case CKoNTServiceManager::kManagerNotOpened:
        return kStatusManagerNotOpened;
    case CKoNTServiceManager::kStateNotRead:
        return kStatusStateNotRead;
    case CKoNTServiceManager::kNotFound:
        return kStatusNoSuchService;
    default:
        return nRefused;
    }
}

// Pushes the values of the table at nIndex joined by ";;" (values that are neither strings nor
// numbers add only their separator) and returns the text, valid while it stays on the stack.
const char* PushJoinedValues(lua_State* L, int nIndex)
{
    lua_pushliteral(L, "");
    const int nJoined = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, nIndex) != 0) {
        lua_pushvalue(L, nJoined);
        int nPieces = 1;
        if (lua_type(L, -2) == LUA_TSTRING || lua_type(L, -2) == LUA_TNUMBER) {
            lua_pushvalue(L, -2);
            ++nPieces;
        }
        lua_pushliteral(L, ";;");
        lua_concat(L, nPieces + 1);
        lua_replace(L, nJoined);
        lua_pop(L, 1);
    }
    size_t nLength = 0;
    const char* pszJoined = lua_tolstring(L, nJoined, &nLength);
    if (nLength >= 2) {
        lua_pushlstring(L, pszJoined, nLength - 2);
        lua_replace(L, nJoined);
    }
    return lua_tostring(L, nJoined);
}

// The joined values of an optional table argument; "" when it is absent or nil.
const char* OptionalJoinedTable(lua_State* L, CScriptArgs args, int n)
{
    return args.IsPresent(n) ? PushJoinedValues(L, args.Table(n)) : "";
}

struct ServiceNames {
    const char* pszDisplay;
    const char* pszService;
};

// The display name and the optional service name.
ServiceNames ReadServiceNames(CScriptArgs args)
{
    const char* pszDisplay = args.Text(1);
    return {pszDisplay, args.TextIfPresent(2, "")};
}

// Pause, Continue and Delete: the names, the operation, its status.
template <int (CKoNTServiceManager::*pOperation)(const char*, const char*), int nRefused>
int RunControl(lua_State*, CScriptArgs args)
{
    const ServiceNames names = ReadServiceNames(args);
    CKoNTServiceManager manager;
    return ControlStatus((manager.*pOperation)(names.pszDisplay, names.pszService), nRefused);
}

int Query(lua_State* L, CScriptArgs args)
{
    const ServiceNames names = ReadServiceNames(args);
    CKoNTServiceManager manager;
    CString strState;
    const int nResult = manager.QueryState(names.pszDisplay, names.pszService, strState);
    if (nResult != CKoNTServiceManager::kDone)
        return ControlStatus(nResult, kStatusStateNotRead);
    int nState = -1;
    if (strState == "NOT_FOUND") {
        nState = 0;
    } else {
        for (unsigned long n = 1; n <= 7; ++n) {
            if (strState == CKoNTServiceManager::StateWord(n))
                nState = static_cast<int>(n);
        }
    }
    lua_pushnumber(L, nState);
    return kStatusSuccess;
}

int Start(lua_State* L, CScriptArgs args)
{
    const ServiceNames names = ReadServiceNames(args);
    const char* pszArguments = OptionalJoinedTable(L, args, 3);
    CKoNTServiceManager manager;
    return ControlStatus(manager.Start(names.pszDisplay, names.pszService, pszArguments), kStatusStartFailed);
}

int Stop(lua_State*, CScriptArgs args)
{
    const ServiceNames names = ReadServiceNames(args);
    const int nSeconds = args.IntegerIfPresent(3, 0);
    CKoNTServiceManager manager;
    const int nStatus = ControlStatus(manager.Stop(names.pszDisplay, names.pszService), kStatusStopFailed);
    if (nStatus == kStatusSuccess && !manager.WaitUntilStopped(names.pszDisplay, names.pszService, nSeconds))
        return kStatusStopFailed;
    return nStatus;
}

int Create(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszDisplayName = args.Text(2);
    const char* pszServiceName = args.TextIfPresent(3, "");
    const int nServiceType = args.IntegerIfPresent(4, 0);
    const bool bInteractive = args.BooleanIfPresent(5, false);
    const int nStartType = args.IntegerIfPresent(6, 3);
    const int nErrorControl = args.IntegerIfPresent(7, 1);
    const char* pszGroup = args.TextIfPresent(8, "");
    // Argument 9, the tag, is only ever set by the system: it is not read.
    const char* pszDependencies = OptionalJoinedTable(L, args, 10);
    const char* pszAccount = args.TextIfPresent(11, "");
    const char* pszPassword = args.TextIfPresent(12, "");
    CKoNTServiceManager::NewService service;
    service.strProgramPath = pszPath;
    service.strServiceName = pszServiceName;
    service.strDisplayName = pszDisplayName;
    service.nServiceType = nServiceType;
    service.bInteractive = bInteractive;
    service.nStartType = nStartType;
    service.nErrorControl = nErrorControl;
    service.strLoadOrderGroup = pszGroup;
    service.strDependencies = pszDependencies;
    service.strAccount = pszAccount;
    service.strPassword = pszPassword;
    unsigned long nTag = 0;
    CKoNTServiceManager manager;
    const int nResult = manager.Create(service, nTag);
    if (nResult == CKoNTServiceManager::kManagerNotOpened || nResult == CKoNTServiceManager::kStateNotRead)
        return ControlStatus(nResult, kStatusCreateFailed);
    if (nResult != CKoNTServiceManager::kDone)
        return kStatusCreateFailed + nResult - CKoNTServiceManager::kNotFound;
    return kStatusSuccess;
}

}  // namespace

const luaL_Reg g_ServiceLibrary[] = {
    {"Query", LibraryFunction<Query, 1, PushMinusOne>},
    {"Start", LibraryFunction<Start, 1>},
    {"Stop", LibraryFunction<Stop, 1>},
    {"Pause", LibraryFunction<RunControl<&CKoNTServiceManager::Pause, kStatusPauseFailed>, 1>},
    {"Continue", LibraryFunction<RunControl<&CKoNTServiceManager::Continue, kStatusContinueFailed>, 1>},
    {"Delete", LibraryFunction<RunControl<&CKoNTServiceManager::Delete, kStatusDeleteFailed>, 1>},
    {"Create", LibraryFunction<Create, 2>},
    {nullptr, nullptr},
};
