// The Shell library: project scripts create and delete shortcuts, open or run files through the
// shell (waiting for the program when asked), and find the system's special folders.
//
// Optional texts count as given when the script passed anything at their position (a nil there
// raises the string error), except the shortcut's description; the icon index and the show
// commands read a nil as 0.
#include "scriptlib/system/ShellLibrary.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>

#include <lua.hpp>

#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/LibraryCall.h"
#include "platform/classlib/winapp.h"
#include "scriptlib/system/ShellFolderLookup.h"
#include "util/KoOSVersionInfo.h"
#include "util/KoShortcut.h"
#include "util/ProcessWait.h"
#include "util/ShellFolderPath.h"

namespace {

constexpr int kStatusFolderNotCreated = 2300;
constexpr int kStatusLinkFailed = 2301;
constexpr int kStatusPathTooLong = 2302;
constexpr int kStatusShortcutNotDeleted = 2303;

// A given path resolved against the project; an empty one stays empty.
CString ResolvedPath(const char* pszPath)
{
    return *pszPath != '\0' ? ResolveRelativePath(pszPath) : CString();
}

bool IsTrueField(lua_State* L, const char* pszKey)
{
    return lua_isboolean(L, -1) && lua_toboolean(L, -1) && std::strcmp(lua_tostring(L, -2), pszKey) == 0;
}

// The hot key of the table at n: "shift", "ctrl" and "alt" when true, and "keycode".
uint16_t ReadHotKeyTable(lua_State* L, int n)
{
    bool bShift = false, bCtrl = false, bAlt = false;
    int nKeyCode = 0;
    lua_pushnil(L);
    while (lua_next(L, n) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            bShift = bShift || IsTrueField(L, "shift");
            bCtrl = bCtrl || IsTrueField(L, "ctrl");
            bAlt = bAlt || IsTrueField(L, "alt");
            if (std::strcmp(lua_tostring(L, -2), "keycode") == 0)
                nKeyCode = TruncateToInt(lua_tonumber(L, -1));
        }
        lua_pop(L, 1);
    }
    return MakeShortcutHotKey(bShift, bCtrl, bAlt, nKeyCode);
}

int StatusOfShortcutResult(int nResult)
{
    switch (nResult) {
    case kShortcutWritten: return kStatusSuccess;
    case kShortcutFolderNotCreated: return kStatusFolderNotCreated;
    case kShortcutPathTooLong: return kStatusPathTooLong;
    default: return kStatusLinkFailed;
    }
}

int Shell_CreateShortcut(lua_State* L, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const char* pszName = args.Text(2);
    const char* pszTarget = args.Text(3);
    const char* pszArguments = args.TextIfGiven(4, "");
    const char* pszWorkingFolder = args.TextIfGiven(5, "");
    const char* pszIconFile = args.TextIfGiven(6, "");
    const int nIconIndex = args.IntegerIfGiven(7, 0);
    const int nShowCommand = args.IntegerIfGiven(8, SW_SHOWNORMAL);
    const uint16_t wHotKey = args.IsPresent(9) ? ReadHotKeyTable(L, args.Table(9)) : 0;
    const char* pszDescription = args.TextIfPresent(10, "");
    const int nStartPinOption = StartPinOptionOf(args.IntegerIfGiven(11, 0));
    const CString strTarget = ResolvedPath(pszTarget);
    const CString strIconFile = *pszIconFile != '\0' ? ResolvedPath(pszIconFile) : strTarget;
    CKoShortcut shortcut;
    return StatusOfShortcutResult(shortcut.CreateShortcut(pszName, ResolvedPath(pszFolder), strTarget, pszArguments,
                                                          ResolvedPath(pszWorkingFolder), strIconFile, nIconIndex,
                                                          nShowCommand, wHotKey, pszDescription, nStartPinOption));
}

int Shell_DeleteShortcut(lua_State*, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const char* pszName = args.Text(2);
    CKoShortcut shortcut;
    return shortcut.DeleteShortcut(ResolvedPath(pszFolder), pszName) != 0 ? kStatusShortcutNotDeleted : kStatusSuccess;
}

// The page view's window when there is one, else the main window.
HWND ExecuteOwnerWindow(lua_State* L)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CRuntimeView* pView = pDoc != nullptr ? pDoc->GetPageView() : nullptr;
    if (pView != nullptr && pView->IsWindow())
        return pView->GetSafeHwnd();
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
}

// Shell-executes the file; with bWait waits for the started process (messages are handled
// meanwhile, user input dropped) and stores its exit code. The status of a refusal, else 0.
int ShellExecuteAndWait(HWND hOwner, const char* pszVerb, const CString& strFile, const char* pszArguments,
                        const CString& strFolder, int nShowCommand, bool bWait, DWORD& dwExitCode)
{
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // Failures are reported through the status, never in a message box of the shell's.
    info.fMask = SEE_MASK_FLAG_NO_UI | (bWait ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.hwnd = hOwner;
    info.lpVerb = pszVerb;
    info.lpFile = strFile;
    info.lpParameters = *pszArguments != '\0' ? pszArguments : nullptr;
    info.lpDirectory = strFolder.IsEmpty() ? nullptr : static_cast<const char*>(strFolder);
    info.nShow = nShowCommand;
    if (!::ShellExecuteExA(&info))
        return MapShellErrorCode(static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp)));
    // The shell hands no process over when it passed the file to a running program.
    if (info.hProcess != nullptr) {
        WaitForProcessWithMessages(info.hProcess, &dwExitCode, PumpRule::DropUserInput);
        ::CloseHandle(info.hProcess);
    }
    return kStatusSuccess;
}

int Shell_Execute(lua_State* L, CScriptArgs args)
{
    const char* pszFile = args.Text(1);
    const char* pszVerb = args.TextIfGiven(2, "open");
    const char* pszArguments = args.TextIfGiven(3, "");
    const char* pszFolder = args.TextIfGiven(4, "");
    const int nShowCommand = args.IntegerIfGiven(5, SW_SHOWNORMAL);
    const bool bWait = args.BooleanIfPresent(6, false);
    DWORD dwExitCode = 0;
    const CString strFile = ResolvedPath(pszFile);
    const int nStatus = ShellExecuteAndWait(ExecuteOwnerWindow(L), pszVerb, strFile, pszArguments,
                                            ResolvedPath(pszFolder), nShowCommand, bWait, dwExitCode);
    if (nStatus == kStatusSuccess)
        lua_pushnumber(L, dwExitCode);
    return nStatus;
}

// A string value of the registry, read whole; false when its key cannot be opened.
bool ReadFolderValue(const ShellFolderValue& row, CString& strValue)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(row.bLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, row.pszKey, 0, KEY_READ,
                        &hKey) != ERROR_SUCCESS)
        return false;
    DWORD dwType = 0, dwSize = 0;
    if (::RegQueryValueExA(hKey, row.pszValue, nullptr, &dwType, nullptr, &dwSize) == ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ) && dwSize > 0) {
        // One more byte than asked for: a stored value need not end in a zero.
        char* pBuffer = strValue.GetBuffer(static_cast<int>(dwSize) + 1);
        const LSTATUS nRead =
            ::RegQueryValueExA(hKey, row.pszValue, nullptr, nullptr, reinterpret_cast<BYTE*>(pBuffer), &dwSize);
        pBuffer[nRead == ERROR_SUCCESS ? dwSize : 0] = '\0';
        strValue.ReleaseBuffer();
    }
    ::RegCloseKey(hKey);
    return true;
}

// The version query answered, and with the 9x platform.
bool IsPlatform9x()
{
    const CKoOSVersionInfo version;
    return version.m_nMajorVersion != 0 && version.m_nPlatform == 1;
}

int Shell_GetFolder(lua_State* L, CScriptArgs args)
{
    const int nFolder = args.Integer(1);
    int nStatus = kStatusSuccess;
    ShellFolderSources sources;
    sources.shellPath = GetSpecialFolderPath;
    sources.readValue = ReadFolderValue;
    sources.bPlatform9x = IsPlatform9x();
    PushText(L, FindShellFolder(nFolder, sources, nStatus));
    return nStatus;
}

}  // namespace

const luaL_Reg g_ShellLibrary[] = {
    {"CreateShortcut", LibraryFunction<Shell_CreateShortcut, 3>},
    {"DeleteShortcut", LibraryFunction<Shell_DeleteShortcut, 2>},
    {"Execute", LibraryFunction<Shell_Execute, 1, PushZero>},
    {"GetFolder", LibraryFunction<Shell_GetFolder, 1, PushEmptyText>},
    {nullptr, nullptr},
};
