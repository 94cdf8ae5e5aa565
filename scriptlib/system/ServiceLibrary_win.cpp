// The Service library over CKoNTServiceManager: each function reads its arguments, asks a fresh
// manager and turns the result into a status code.
#include "scriptlib/system/ServiceLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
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
const char* OptionalJoinedTable(lua_State* L, int n)
{
    if (!IsArgPresent(L, n))
        return "";
    CheckTableArg(L, n);
    return PushJoinedValues(L, n);
}

struct ServiceNames {
    const char* pszDisplay;
    const char* pszService;
};

// Resets the status and reads the display name and the optional service name.
ServiceNames ReadServiceNames(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszDisplay = GetStringArg(L, 1);
    return {pszDisplay, GetCheckedOptStringArg(L, 2, "")};
}

// Pause, Continue and Delete: the names, the operation, its status.
int RunControl(lua_State* L, int (CKoNTServiceManager::*pOperation)(const char*, const char*), int nRefused)
{
    const ServiceNames names = ReadServiceNames(L);
    int nResult = 0;
    {
        CKoNTServiceManager manager;
        nResult = (manager.*pOperation)(names.pszDisplay, names.pszService);
    }
    CallAppSetLastError(L, ControlStatus(nResult, nRefused));
    return 0;
}

int Query(lua_State* L)
{
    const ServiceNames names = ReadServiceNames(L);
    int nState = -1;
    int nStatus = kStatusSuccess;
    {
        CKoNTServiceManager manager;
        CString strState;
        const int nResult = manager.QueryState(names.pszDisplay, names.pszService, strState);
        if (nResult != CKoNTServiceManager::kDone) {
            nStatus = ControlStatus(nResult, kStatusStateNotRead);
        } else if (strState == "NOT_FOUND") {
            nState = 0;
        } else {
            for (unsigned long n = 1; n <= 7; ++n) {
                if (strState == CKoNTServiceManager::StateWord(n))
                    nState = static_cast<int>(n);
            }
        }
    }
    lua_pushnumber(L, nState);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int Start(lua_State* L)
{
    const ServiceNames names = ReadServiceNames(L);
    const char* pszArguments = OptionalJoinedTable(L, 3);
    int nResult = 0;
    {
        CKoNTServiceManager manager;
        nResult = manager.Start(names.pszDisplay, names.pszService, pszArguments);
    }
    CallAppSetLastError(L, ControlStatus(nResult, kStatusStartFailed));
    return 0;
}

int Stop(lua_State* L)
{
    const ServiceNames names = ReadServiceNames(L);
    const int nSeconds = TruncateToInt(GetOptNumberArg(L, 3, 0));
    int nStatus = kStatusSuccess;
    {
        CKoNTServiceManager manager;
        nStatus = ControlStatus(manager.Stop(names.pszDisplay, names.pszService), kStatusStopFailed);
        if (nStatus == kStatusSuccess && !manager.WaitUntilStopped(names.pszDisplay, names.pszService, nSeconds))
            nStatus = kStatusStopFailed;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int Pause(lua_State* L)
{
    return RunControl(L, &CKoNTServiceManager::Pause, kStatusPauseFailed);
}

int Continue(lua_State* L)
{
    return RunControl(L, &CKoNTServiceManager::Continue, kStatusContinueFailed);
}

int Delete(lua_State* L)
{
    return RunControl(L, &CKoNTServiceManager::Delete, kStatusDeleteFailed);
}

int Create(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszDisplayName = GetStringArg(L, 2);
    const char* pszServiceName = GetCheckedOptStringArg(L, 3, "");
    const int nServiceType = TruncateToInt(GetOptNumberArg(L, 4, 0));
    const bool bInteractive = GetOptBooleanArg(L, 5, false);
    const int nStartType = TruncateToInt(GetOptNumberArg(L, 6, 3));
    const int nErrorControl = TruncateToInt(GetOptNumberArg(L, 7, 1));
    const char* pszGroup = GetCheckedOptStringArg(L, 8, "");
    // Argument 9, the tag, is only ever set by the system: it is not read.
    const char* pszDependencies = OptionalJoinedTable(L, 10);
    const char* pszAccount = GetCheckedOptStringArg(L, 11, "");
    const char* pszPassword = GetCheckedOptStringArg(L, 12, "");
    int nResult = 0;
    {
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
        nResult = manager.Create(service, nTag);
    }
    int nStatus = kStatusSuccess;
    if (nResult == CKoNTServiceManager::kManagerNotOpened || nResult == CKoNTServiceManager::kStateNotRead)
        nStatus = ControlStatus(nResult, kStatusCreateFailed);
    else if (nResult != CKoNTServiceManager::kDone)
        nStatus = kStatusCreateFailed + nResult - CKoNTServiceManager::kNotFound;
    CallAppSetLastError(L, nStatus);
    return 0;
}

}  // namespace

const luaL_Reg g_ServiceLibrary[] = {
    {"Query", Query},
    {"Start", Start},
    {"Stop", Stop},
    {"Pause", Pause},
    {"Continue", Continue},
    {"Delete", Delete},
    {"Create", Create},
    {nullptr, nullptr},
};
