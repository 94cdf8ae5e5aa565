// Drive.Enumerate, Drive.Eject, Drive.GetType, Drive.GetFreeSpace, Drive.GetSize,
// Drive.GetUsedSpace and Drive.GetInformation. Sizes are megabytes cut to one decimal.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>

#include "core/ScriptBinding.h"
#include "scriptlib/system/DriveLibrary.h"
#include "util/DriveSpace.h"

namespace {

int Drive_Enumerate(lua_State* L)
{
    CallAppResetLastError(L);
    char szDrives[1024 + 1] = {};
    const DWORD dwLength = ::GetLogicalDriveStringsA(1024, szDrives);
    if (dwLength == 0 || dwLength > 1024) {
        lua_pushnil(L);
    } else {
        lua_newtable(L);
        int nIndex = 0;
        for (const char* p = szDrives; *p != '\0' && p < szDrives + dwLength; p += std::strlen(p) + 1) {
            lua_pushstring(L, p);
            lua_rawseti(L, -2, ++nIndex);
        }
        if (nIndex == 0) {
            lua_pop(L, 1);
            lua_pushnil(L);
        }
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int Drive_Eject(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszDrive = GetStringArg(L, 1);
    char szElement[] = "X:";
    MCI_OPEN_PARMSA open = {};
    open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(MCI_DEVTYPE_CD_AUDIO));
    DWORD dwFlags = MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_SHAREABLE;
    if (static_cast<unsigned char>(pszDrive[0]) > 1) {
        szElement[0] = pszDrive[0];
        open.lpstrElementName = szElement;
        dwFlags |= MCI_OPEN_ELEMENT;
    }
    int nStatus = kStatusCDNotOpened;
    if (::mciSendCommandA(0, MCI_OPEN, dwFlags, reinterpret_cast<DWORD_PTR>(&open)) == 0) {
        ::mciSendCommandA(open.wDeviceID, MCI_SET, MCI_SET_DOOR_OPEN, 0);
        ::mciSendCommandA(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
        nStatus = kStatusSuccess;
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int Drive_GetType(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszDrive = GetStringArg(L, 1);
    UINT nType;
    {
        const CString strRoot = MakeDriveRootPath(pszDrive);
        nType = ::GetDriveTypeA(strRoot);
    }
    CallAppSetLastError(L, kStatusSuccess);
    lua_pushnumber(L, nType);
    return 1;
}

// The common shape of the three space functions: root, query, megabytes or -1 with the status.
enum class SpaceKind { Free, Size, Used };

int SpaceFunction(lua_State* L, SpaceKind kind, int nFailure)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszDrive = GetStringArg(L, 1);
    double dResult = -1;
    if (*pszDrive != '\0' || kind == SpaceKind::Size) {
        const CString strRoot = MakeDriveRootPath(pszDrive);
        uint64_t nFree = 0, nTotal = 0;
        bool bRead = false;
        switch (kind) {
        case SpaceKind::Free:
            bRead = GetDiskFreeBytes(nFree, strRoot) == 0;
            if (bRead)
                dResult = MegabytesValue(nFree);
            break;
        case SpaceKind::Size:
            bRead = GetDiskTotalBytes(nTotal, strRoot) == 0;
            if (bRead)
                dResult = MegabytesValue(nTotal);
            break;
        case SpaceKind::Used:
            bRead = GetDiskTotalBytes(nTotal, strRoot) == 0 && GetDiskFreeBytes(nFree, strRoot) == 0;
            if (bRead)
                dResult = MegabytesValue(nTotal >= nFree ? nTotal - nFree : 0);
            break;
        }
    }
    CallAppSetLastError(L, dResult < 0 ? nFailure : kStatusSuccess);
    lua_pushnumber(L, dResult);
    return 1;
}

int Drive_GetFreeSpace(lua_State* L)
{
    return SpaceFunction(L, SpaceKind::Free, kStatusFreeSpaceUnreadable);
}

int Drive_GetSize(lua_State* L)
{
    return SpaceFunction(L, SpaceKind::Size, kStatusSizeUnreadable);
}

int Drive_GetUsedSpace(lua_State* L)
{
    return SpaceFunction(L, SpaceKind::Used, kStatusUsedSpaceUnreadable);
}

int Drive_GetInformation(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszDrive = GetStringArg(L, 1);
    bool bRead;
    {
        const CString strRoot = MakeVolumeRootPath(pszDrive);
        char szLabel[MAX_PATH + 1] = {}, szFileSystem[MAX_PATH + 1] = {};
        DWORD dwSerial = 0, dwMaxComponent = 0, dwFlags = 0;
        // No system message box for an empty drive.
        const UINT nOldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
        bRead = ::GetVolumeInformationA(strRoot, szLabel, MAX_PATH, &dwSerial, &dwMaxComponent, &dwFlags,
                                        szFileSystem, MAX_PATH) != FALSE;
        ::SetErrorMode(nOldMode);
        if (bRead) {
            SHFILEINFOA info = {};
            const bool bNamed = ::SHGetFileInfoA(strRoot, 0, &info, sizeof info, SHGFI_DISPLAYNAME) != 0 &&
                                info.szDisplayName[0] != '\0';
            lua_newtable(L);
            lua_pushstring(L, szLabel);
            lua_setfield(L, -2, "Label");
            lua_pushstring(L, szFileSystem);
            lua_setfield(L, -2, "FileSystem");
            lua_pushnumber(L, dwSerial);
            lua_setfield(L, -2, "SerialNumber");
            lua_pushstring(L, bNamed ? info.szDisplayName : "Unknown");
            lua_setfield(L, -2, "DisplayName");
        }
    }
    if (!bRead)
        lua_pushnil(L);
    CallAppSetLastError(L, bRead ? kStatusSuccess : kStatusVolumeUnreadable);
    return 1;
}

} // namespace

const luaL_Reg g_DriveLibrary[] = {
    {"Enumerate", Drive_Enumerate},
    {"Eject", Drive_Eject},
    {"GetType", Drive_GetType},
    {"GetFreeSpace", Drive_GetFreeSpace},
    {"GetSize", Drive_GetSize},
    {"GetUsedSpace", Drive_GetUsedSpace},
    {"GetInformation", Drive_GetInformation},
    {nullptr, nullptr},
};
