// The System library's actions: restarting the system, registering COM servers, type libraries
// and fonts, system restore points, and listing and ending processes.
#include <windows.h>

#include <cstdint>
#include <vector>

#include <lua.hpp>

#include "core/LibraryCall.h"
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

// The main window's handle, or null when the application has none; it is handed to the restart.
HWND MainWindow()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
}

// Any attributes count, so a folder passes this check as well as a file.
bool FileExists(const CString& strPath)
{
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

// Only the kNoVersion result of the restart becomes a status; every other result is reported as
// success.
int Reboot(lua_State* L, CScriptArgs)
{
    CKoWindowsRestart restart(MainWindow(), GetNotificationMessage(L, "MSG_ERROR"),
                              GetNotificationMessage(L, "MSG_REBOOT_FAILED"));
    return restart.Restart() == CKoSystemRestart::kNoVersion ? SystemStatus::kRebootVersionFailed : kStatusSuccess;
}

// RegisterActiveX and UnregisterActiveX.
template <bool bRegister>
int SelfRegister(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    // The path is resolved first, and both the existence check and the registration use the
    // resolved path.
    const CString strPath = ResolveRelativePath(pszPath);
    if (!FileExists(strPath))
        return kStatusFileNotFound;
    long nResult = 0;
    // Loading and entry-point failures have their own codes; only a completed call passes its
    // result on to SelfRegistrationStatus, as a 32-bit value.
    switch (CallSelfRegistration(strPath, bRegister, nResult)) {
    case SelfRegistrationCall::kNotLoaded: return SystemStatus::kLibraryNotLoaded;
    case SelfRegistrationCall::kNoEntry: return SystemStatus::kNoRegistrationEntry;
    case SelfRegistrationCall::kCalled: break;
    }
    return SelfRegistrationStatus(bRegister, static_cast<std::int32_t>(nResult));
}

int RegisterTypeLib(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const CString strPath = ResolveRelativePath(pszPath);
    if (!FileExists(strPath))
        return kStatusFileNotFound;
    // Failing to load and failing to register map to separate codes.
    switch (RegisterTypeLibrary(strPath)) {
    case TypeLibRegistration::kRegistered: break;
    case TypeLibRegistration::kNotLoaded: return SystemStatus::kTypeLibNotLoaded;
    case TypeLibRegistration::kNotRegistered: return SystemStatus::kTypeLibNotRegistered;
    }
    return kStatusSuccess;
}

// RegisterFont and UnregisterFont: for good through the font registration class, or only for the
// session.
template <bool bRegister>
int ChangeFontRegistration(lua_State*, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszName = args.Text(2);
    // A missing third argument means a permanent change.
    const bool bPermanent = args.BooleanIfGiven(3, true);
    const CString strPath = ResolveRelativePath(pszPath);
    if (!FileExists(strPath))
        return kStatusFileNotFound;
    // The name is needed only for the permanent change; a session change works from the path
    // alone, and the file check comes first.
    if (bPermanent && *pszName == '\0')
        return SystemStatus::kEmptyFontName;
    if (bPermanent) {
        CKoRegisterFont font;
        font.m_strFontPath = strPath;
        font.m_strFontName = pszName;
        return FontRegistrationStatus(bRegister, bRegister ? font.Register() : font.Unregister());
    }
    // AddFontResourceA returns the number of fonts added, so zero means none were added.
    const bool bChanged = bRegister ? ::AddFontResourceA(strPath) != 0 : ::RemoveFontResourceA(strPath) != FALSE;
    if (!bChanged)
        return bRegister ? SystemStatus::kFontNotAdded : SystemStatus::kFontNotRemoved;
    // Other windows are told only after an actual change.
    BroadcastFontChange();
    return kStatusSuccess;
}

int IsSystemRestoreAvailable(lua_State* L, CScriptArgs)
{
    lua_pushboolean(L, CKoSystemRestore().IsAvailable() ? 1 : 0);
    return kStatusSuccess;
}

int SetRestorePoint(lua_State* L, CScriptArgs args)
{
    const int nEventType = args.Integer(1);
    const int nPointType = args.Integer(2);
    // The sequence is read as a number and truncated to 64 bits.
    const auto nSequence = static_cast<std::int64_t>(args.Number(3));
    const char* pszDescription = args.Text(4);
    int nStatus = kStatusSuccess;
    double dResult = 0;
    CKoSystemRestore restore;
    // When restore is not available, the call reports success and pushes 0, never -1.
    if (restore.IsAvailable()) {
        const bool bSet = restore.SetRestorePoint(nEventType, nPointType, nSequence, pszDescription);
        nStatus = RestorePointStatus(restore.m_nStatus);
        // A refusal without an error number is a failure all the same.
        if (nStatus == kStatusSuccess && !bSet)
            nStatus = SystemStatus::kRestorePointFailed;
        // Only the low 32 bits are returned, as a signed value: a sequence number of 0x100000005
        // gives 5.
        dResult = nStatus == kStatusSuccess ? static_cast<std::int32_t>(restore.m_nSequenceNumber & 0xFFFFFFFF) : -1;
    }
    lua_pushnumber(L, dResult);
    return nStatus;
}

int RemoveRestorePoint(lua_State*, CScriptArgs args)
{
    const int nSequence = args.Integer(1);
    // The remover's own result goes through the same mapping as SetRestorePoint's status.
    return RestorePointStatus(CKoSystemRestore().RemoveRestorePoint(nSequence));
}

int SnapshotStatus(ProcessSnapshotResult result)
{
    // kNotTaken and any value outside the switch both end as kProcessListNotTaken.
    switch (result) {
    case ProcessSnapshotResult::kTaken: return kStatusSuccess;
    case ProcessSnapshotResult::kNotUsable: return SystemStatus::kProcessListNotUsable;
    case ProcessSnapshotResult::kNotTaken: break;
    }
    return SystemStatus::kProcessListNotTaken;
}

int EnumerateProcesses(lua_State* L, CScriptArgs)
{
    std::vector<std::uint32_t> ids;
    const int nStatus = SnapshotStatus(TakeProcessSnapshot(ids));
    if (nStatus != kStatusSuccess)
        return nStatus;
    // The ids are keys, not array positions, so the size goes to the hash part; each entry maps a
    // process id to its image path.
    lua_createtable(L, 0, static_cast<int>(ids.size()));
    for (const std::uint32_t nId : ids) {
        CString strPath;
        // A process whose path cannot be read is left out of the table rather than failing the
        // whole list.
        if (!GetProcessImagePath(nId, strPath))
            continue;
        lua_pushnumber(L, nId);
        lua_pushstring(L, strPath);
        lua_rawset(L, -3);
    }
    return kStatusSuccess;
}

int TerminateProcess(lua_State* L, CScriptArgs args)
{
    // The number passes through 64 bits first, so a negative one wraps: -1 becomes 0xFFFFFFFF.
    const auto nId = static_cast<std::uint32_t>(static_cast<std::int64_t>(args.Number(1)));
    std::vector<std::uint32_t> ids;
    const int nStatus = SnapshotStatus(TakeProcessSnapshot(ids));
    bool bFound = false;
    // The id must appear in a fresh snapshot before any attempt is made to end it.
    for (const std::uint32_t nListed : ids)
        bFound = bFound || nListed == nId;
    // A failed snapshot returns its status; an id that is not in the list returns success with
    // nothing pushed.
    if (nStatus != kStatusSuccess || !bFound)
        return nStatus;
    const TerminateResult result = TerminateProcessById(nId);
    if (result == TerminateResult::kNotOpened)
        return SystemStatus::kProcessNotOpened;
    // The result is true only for kEnded; any other result that is not kNotOpened gives false with
    // success.
    lua_pushboolean(L, result == TerminateResult::kEnded ? 1 : 0);
    return kStatusSuccess;
}

}  // namespace

// The closing null pair ends the list, as luaL_Reg arrays require.
const luaL_Reg g_SystemActionFunctions[] = {
    {"Reboot", LibraryFunction<Reboot, 0>},
    {"RegisterActiveX", LibraryFunction<SelfRegister<true>, 1>},
    {"UnregisterActiveX", LibraryFunction<SelfRegister<false>, 1>},
    {"RegisterTypeLib", LibraryFunction<RegisterTypeLib, 1>},
    {"RegisterFont", LibraryFunction<ChangeFontRegistration<true>, 2>},
    {"UnregisterFont", LibraryFunction<ChangeFontRegistration<false>, 2>},
    {"IsSystemRestoreAvailable", LibraryFunction<IsSystemRestoreAvailable, 0, PushFalse>},
    {"SetRestorePoint", LibraryFunction<SetRestorePoint, 4, PushMinusOne>},
    {"RemoveRestorePoint", LibraryFunction<RemoveRestorePoint, 1>},
    {"EnumerateProcesses", LibraryFunction<EnumerateProcesses, 0, PushNil>},
    {"TerminateProcess", LibraryFunction<TerminateProcess, 1, PushFalse>},
    {nullptr, nullptr},
};
