// System.Reboot, RegisterActiveX, UnregisterActiveX, RegisterTypeLib, RegisterFont,
// UnregisterFont, IsSystemRestoreAvailable, SetRestorePoint, RemoveRestorePoint,
// EnumerateProcesses and TerminateProcess.
#include <windows.h>

#include <cstdint>
#include <vector>

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "core/ScriptGlobals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/system/SystemLibrary.h"
#include "scriptlib/system/SystemStatusCodes.h"
#include "util/KoComRegistration.h"
#include "util/KoProcessList.h"
#include "util/KoRegisterFont.h"
#include "util/KoSystemRestart.h"
#include "util/KoSystemRestore.h"

namespace {

HWND MainWindow()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
}

bool FileExists(const CString& strPath)
{
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

int Reboot(lua_State* L)
{
    CallAppResetLastError(L);
    int nStatus = kStatusSuccess;
    {
        CKoWindowsRestart restart(MainWindow(), GetNotificationMessage(L, "MSG_ERROR"),
                                  GetNotificationMessage(L, "MSG_REBOOT_FAILED"));
        if (restart.Restart() == CKoSystemRestart::kNoVersion)
            nStatus = SystemStatus::kRebootVersionFailed;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int SelfRegister(lua_State* L, bool bRegister)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    int nStatus = kStatusFileNotFound;
    {
        const CString strPath = ResolveRelativePath(pszPath);
        long nResult = 0;
        if (FileExists(strPath)) {
            switch (CallSelfRegistration(strPath, bRegister, nResult)) {
            case SelfRegistrationCall::kNotLoaded: nStatus = SystemStatus::kLibraryNotLoaded; break;
            case SelfRegistrationCall::kNoEntry: nStatus = SystemStatus::kNoRegistrationEntry; break;
            case SelfRegistrationCall::kCalled:
                nStatus = SelfRegistrationStatus(bRegister, static_cast<std::int32_t>(nResult));
                break;
            }
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int RegisterActiveX(lua_State* L)
{
    return SelfRegister(L, true);
}

int UnregisterActiveX(lua_State* L)
{
    return SelfRegister(L, false);
}

int RegisterTypeLib(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszPath = GetStringArg(L, 1);
    int nStatus = kStatusFileNotFound;
    {
        const CString strPath = ResolveRelativePath(pszPath);
        if (FileExists(strPath)) {
            switch (RegisterTypeLibrary(strPath)) {
            case TypeLibRegistration::kRegistered: nStatus = kStatusSuccess; break;
            case TypeLibRegistration::kNotLoaded: nStatus = SystemStatus::kTypeLibNotLoaded; break;
            case TypeLibRegistration::kNotRegistered: nStatus = SystemStatus::kTypeLibNotRegistered; break;
            }
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

// RegisterFont and UnregisterFont: for good through the font registration class, or only for the
// session.
int ChangeFontRegistration(lua_State* L, bool bRegister)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszPath = GetStringArg(L, 1);
    const char* pszName = GetStringArg(L, 2);
    const bool bPermanent = lua_gettop(L) >= 3 ? GetBooleanArg(L, 3) : true;
    int nStatus = kStatusSuccess;
    {
        const CString strPath = ResolveRelativePath(pszPath);
        if (!FileExists(strPath)) {
            nStatus = kStatusFileNotFound;
        } else if (bPermanent && *pszName == '\0') {
            nStatus = SystemStatus::kEmptyFontName;
        } else if (bPermanent) {
            CKoRegisterFont font;
            font.m_strFontPath = strPath;
            font.m_strFontName = pszName;
            nStatus = FontRegistrationStatus(bRegister, bRegister ? font.Register() : font.Unregister());
        } else {
            const bool bChanged = bRegister ? ::AddFontResourceA(strPath) != 0 : ::RemoveFontResourceA(strPath) != FALSE;
            if (bChanged)
                BroadcastFontChange();
            else
                nStatus = bRegister ? SystemStatus::kFontNotAdded : SystemStatus::kFontNotRemoved;
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int RegisterFont(lua_State* L)
{
    return ChangeFontRegistration(L, true);
}

int UnregisterFont(lua_State* L)
{
    return ChangeFontRegistration(L, false);
}

int IsSystemRestoreAvailable(lua_State* L)
{
    CallAppResetLastError(L);
    lua_pushboolean(L, CKoSystemRestore().IsAvailable() ? 1 : 0);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetRestorePoint(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 4);
    const int nEventType = TruncateToInt(GetNumberArg(L, 1));
    const int nPointType = TruncateToInt(GetNumberArg(L, 2));
    const auto nSequence = static_cast<std::int64_t>(GetNumberArg(L, 3));
    const char* pszDescription = GetStringArg(L, 4);
    int nStatus = kStatusSuccess;
    double dResult = 0;
    CKoSystemRestore restore;
    if (restore.IsAvailable()) {
        const bool bSet = restore.SetRestorePoint(nEventType, nPointType, nSequence, pszDescription);
        nStatus = RestorePointStatus(restore.m_nStatus);
        // A refusal without an error number is a failure all the same.
        if (nStatus == kStatusSuccess && !bSet)
            nStatus = SystemStatus::kRestorePointFailed;
        dResult = nStatus == kStatusSuccess ? static_cast<std::int32_t>(restore.m_nSequenceNumber & 0xFFFFFFFF) : -1;
    }
    lua_pushnumber(L, dResult);
    CallAppSetLastError(L, nStatus);
    return 1;
}

int RemoveRestorePoint(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const int nSequence = TruncateToInt(GetNumberArg(L, 1));
    const int nStatus = RestorePointStatus(CKoSystemRestore().RemoveRestorePoint(nSequence));
    CallAppSetLastError(L, nStatus);
    return 0;
}

int SnapshotStatus(ProcessSnapshotResult result)
{
    switch (result) {
    case ProcessSnapshotResult::kTaken: return kStatusSuccess;
    case ProcessSnapshotResult::kNotUsable: return SystemStatus::kProcessListNotUsable;
    case ProcessSnapshotResult::kNotTaken: break;
    }
    return SystemStatus::kProcessListNotTaken;
}

int EnumerateProcesses(lua_State* L)
{
    CallAppResetLastError(L);
    std::vector<std::uint32_t> ids;
    const int nStatus = SnapshotStatus(TakeProcessSnapshot(ids));
    if (nStatus != kStatusSuccess) {
        lua_pushnil(L);
    } else {
        lua_createtable(L, 0, static_cast<int>(ids.size()));
        for (const std::uint32_t nId : ids) {
            CString strPath;
            if (!GetProcessImagePath(nId, strPath))
                continue;
            lua_pushnumber(L, nId);
            lua_pushstring(L, strPath);
            lua_rawset(L, -3);
        }
    }
    CallAppSetLastError(L, nStatus);
    return 1;
}

int TerminateProcess(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const auto nId = static_cast<std::uint32_t>(static_cast<std::int64_t>(GetNumberArg(L, 1)));
    bool bEnded = false;
    int nStatus = kStatusSuccess;
    {
        std::vector<std::uint32_t> ids;
        nStatus = SnapshotStatus(TakeProcessSnapshot(ids));
        bool bFound = false;
        for (const std::uint32_t nListed : ids)
            bFound = bFound || nListed == nId;
        if (nStatus == kStatusSuccess && bFound) {
            const TerminateResult result = TerminateProcessById(nId);
            bEnded = result == TerminateResult::kEnded;
            if (result == TerminateResult::kNotOpened)
                nStatus = SystemStatus::kProcessNotOpened;
        }
    }
    lua_pushboolean(L, bEnded ? 1 : 0);
    CallAppSetLastError(L, nStatus);
    return 1;
}

}  // namespace

const luaL_Reg g_SystemActionFunctions[] = {
    {"Reboot", Reboot},
    {"RegisterActiveX", RegisterActiveX},
    {"UnregisterActiveX", UnregisterActiveX},
    {"RegisterTypeLib", RegisterTypeLib},
    {"RegisterFont", RegisterFont},
    {"UnregisterFont", UnregisterFont},
    {"IsSystemRestoreAvailable", IsSystemRestoreAvailable},
    {"SetRestorePoint", SetRestorePoint},
    {"RemoveRestorePoint", RemoveRestorePoint},
    {"EnumerateProcesses", EnumerateProcesses},
    {"TerminateProcess", TerminateProcess},
    {nullptr, nullptr},
};
