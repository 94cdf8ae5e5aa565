// The Drive library: project scripts list the system's drives, eject a CD, and read a drive's type,
// space and volume information. Sizes are megabytes cut to one decimal.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>

#include "core/LibraryCall.h"
#include "scriptlib/system/DriveLibrary.h"
#include "util/DriveSpace.h"

namespace {

int Drive_Enumerate(lua_State* L, CScriptArgs)
{
    // The buffer is one byte longer than the size passed and zero-filled, so the list stays
    // terminated even when filled to 1024.
    char szDrives[1024 + 1] = {};
    const DWORD dwLength = ::GetLogicalDriveStringsA(1024, szDrives);
    // Zero means failure, and a value above 1024 means the buffer was too small. Both return
    // success with nothing pushed.
    if (dwLength == 0 || dwLength > 1024)
        return kStatusSuccess;
    lua_newtable(L);
    int nIndex = 0;
    // The function walks the zero-separated root strings. For example, "C:\\\0D:\\\0\0" yields
    // {"C:\\", "D:\\"}.
    for (const char* p = szDrives; *p != '\0' && p < szDrives + dwLength; p += std::strlen(p) + 1) {
        lua_pushstring(L, p);
        lua_rawseti(L, -2, ++nIndex);
    }
    // When no entry was read, the empty table is popped so that nothing is pushed.
    if (nIndex == 0)
        lua_pop(L, 1);
    return kStatusSuccess;
}

int Drive_Eject(lua_State*, CScriptArgs args)
{
    const char* pszDrive = args.Text(1);
    char szElement[] = "X:";
    MCI_OPEN_PARMSA open = {};
    open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(MCI_DEVTYPE_CD_AUDIO));
    DWORD dwFlags = MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_SHAREABLE;
    // A first byte above 1 becomes the drive letter of the "X:" element. An empty text opens the
    // default CD audio device with no element.
    if (static_cast<unsigned char>(pszDrive[0]) > 1) {
        szElement[0] = pszDrive[0];
        open.lpstrElementName = szElement;
        dwFlags |= MCI_OPEN_ELEMENT;
    }
    // Only the open is checked. The door and close calls' results are ignored, so success means
    // the device opened.
    if (::mciSendCommandA(0, MCI_OPEN, dwFlags, reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return kStatusCDNotOpened;
    ::mciSendCommandA(open.wDeviceID, MCI_SET, MCI_SET_DOOR_OPEN, 0);
    ::mciSendCommandA(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
    return kStatusSuccess;
}

int Drive_GetType(lua_State* L, CScriptArgs args)
{
    const char* pszDrive = args.Text(1);
    // The system's drive-type code is pushed as a number, unchanged.
    lua_pushnumber(L, ::GetDriveTypeA(MakeDriveRootPath(pszDrive)));
    return kStatusSuccess;
}

// The common shape of the three space functions: root, query, megabytes or -1 with the status.
enum class SpaceKind { Free, Size, Used };

// Pushes -1 unless a reading succeeds, and then returns nFailure. Free and Used skip the query for
// an empty drive text, but Size queries it anyway.
template <SpaceKind kind, int nFailure>
int SpaceFunction(lua_State* L, CScriptArgs args)
{
    const char* pszDrive = args.Text(1);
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
    lua_pushnumber(L, dResult);
    return dResult < 0 ? nFailure : kStatusSuccess;
}

int Drive_GetInformation(lua_State* L, CScriptArgs args)
{
    const char* pszDrive = args.Text(1);
    const CString strRoot = MakeVolumeRootPath(pszDrive);
    char szLabel[MAX_PATH + 1] = {}, szFileSystem[MAX_PATH + 1] = {};
    DWORD dwSerial = 0, dwMaxComponent = 0, dwFlags = 0;
    // No system message box for an empty drive.
    const UINT nOldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
    // A failed read returns kStatusVolumeUnreadable and pushes no table.
    const bool bRead = ::GetVolumeInformationA(strRoot, szLabel, MAX_PATH, &dwSerial, &dwMaxComponent, &dwFlags,
                                               szFileSystem, MAX_PATH) != FALSE;
    ::SetErrorMode(nOldMode);
    if (!bRead)
        return kStatusVolumeUnreadable;
    SHFILEINFOA info = {};
    // DisplayName falls back to "Unknown" when the shell call fails or returns an empty name.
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
    return kStatusSuccess;
}

} // namespace

const luaL_Reg g_DriveLibrary[] = {
    {"Enumerate", LibraryFunction<Drive_Enumerate, 0, PushNil>},
    {"Eject", LibraryFunction<Drive_Eject, 1>},
    {"GetType", LibraryFunction<Drive_GetType, 1, PushZero>},
    {"GetFreeSpace", LibraryFunction<SpaceFunction<SpaceKind::Free, kStatusFreeSpaceUnreadable>, 1, PushMinusOne>},
    {"GetSize", LibraryFunction<SpaceFunction<SpaceKind::Size, kStatusSizeUnreadable>, 1, PushMinusOne>},
    {"GetUsedSpace", LibraryFunction<SpaceFunction<SpaceKind::Used, kStatusUsedSpaceUnreadable>, 1, PushMinusOne>},
    {"GetInformation", LibraryFunction<Drive_GetInformation, 1, PushNil>},
    {nullptr, nullptr},
};
