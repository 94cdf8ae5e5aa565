/*
 * Gathers the system folders, the source folder and drive and the source file name, and publishes
 * them with two fixed values as interpreter globals through the engine, in the order Run sets
 * them. Each folder query is static and goes through QueryFolder, which grows its buffer to
 * whatever length the system call asks for, and then through WithoutTrailingBackslashes, so these
 * folders reach scripts with no trailing separator. Run also makes the source folder the process's
 * working folder, between setting _SourceFolder and _SourceDrive.
 */
#include "core/BuiltInVariableSetter.h"

#include <windows.h>

#include <vector>

#include "core/LuaEngine.h"
#include "core/RuntimeApp.h"
#include "core/ScriptGlobals.h"
#include "platform/classlib/waitcursor.h"
#include "util/ShellFolderPath.h"

namespace {

constexpr int kDesktopFolder = 0;         // the user's desktop
constexpr int kCommonDesktopFolder = 25;  // the desktop of all users

CString WithoutTrailingBackslashes(CString strFolder)
{
    // TrimRight removes every trailing backslash, not just one: "C:\Windows\\" becomes
    // "C:\Windows", and a root such as "C:\" becomes "C:".
    strFolder.TrimRight('\\');
    return strFolder;
}

// A folder a system call writes into a buffer, retried with the size the call asks for.
template <class Query>
CString QueryFolder(Query query)
{
    // Starts with MAX_PATH + 1 chars; the loop repeats only when the call reports a length that
    // does not fit.
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const UINT nLength = query(buffer.data(), static_cast<UINT>(buffer.size()));
        // 0 means the call failed; the folder is then empty, which GetTempFolder turns into its
        // default.
        if (nLength == 0)
            return CString();
        // A length below the buffer size is the text written, without its NUL; one at or above it
        // is the size the call needs, e.g. 300 for a 261-char buffer, so the buffer grows to 301
        // and the call runs again.
        if (nLength < buffer.size())
            return CString(buffer.data(), static_cast<int>(nLength));
        buffer.resize(nLength + 1);
    }
}

}  // namespace

CBuiltInVariableSetter::CBuiltInVariableSetter(CLUAEngine& engine, const CString& strSourceFolder)
    : m_engine(engine), m_strSourceFolder(strSourceFolder)
{
}

void CBuiltInVariableSetter::Run()
{
    // The wait cursor stays up for all of Run, through the registry and shell queries, and goes
    // when the object is destroyed at the end.
    CWaitCursor waitCursor;
    m_engine.SetGlobalString("_WindowsFolder", GetWindowsFolder());
    m_engine.SetGlobalString("_SystemFolder", GetSystemFolder());
    m_engine.SetGlobalString("_TempFolder", GetTempFolder());
    m_engine.SetGlobalString("_DesktopFolder", GetShellFolder(kDesktopFolder));
    m_engine.SetGlobalString("_DesktopFolderCommon", GetCommonDesktopFolder());
    m_engine.SetGlobalString("_ProgramFilesFolder", GetProgramFilesFolder());
    m_engine.SetGlobalString("_SourceFolder", m_strSourceFolder);
    ::SetCurrentDirectoryA(m_strSourceFolder);
    m_engine.SetGlobalString("_SourceDrive", SourceDriveOf(m_strSourceFolder));
    m_engine.SetGlobalString("_SourceFilename", GetSourceFilename());
    m_engine.SetGlobalString("_Ko_ProductID", "Qel8");
    m_engine.SetGlobalBoolean("_NoExitScriptOnPageJump", false);
}

CString CBuiltInVariableSetter::GetWindowsFolder()
{
    return WithoutTrailingBackslashes(
        QueryFolder([](char* pszBuffer, UINT nSize) { return ::GetWindowsDirectoryA(pszBuffer, nSize); }));
}

CString CBuiltInVariableSetter::GetSystemFolder()
{
    return WithoutTrailingBackslashes(
        QueryFolder([](char* pszBuffer, UINT nSize) { return ::GetSystemDirectoryA(pszBuffer, nSize); }));
}

CString CBuiltInVariableSetter::GetTempFolder()
{
    const CString strFolder = WithoutTrailingBackslashes(QueryFolder(
        [](char* pszBuffer, UINT nSize) { return static_cast<UINT>(::GetTempPathA(nSize, pszBuffer)); }));
    // The folder is empty only when GetTempPathA failed or its path held nothing but backslashes.
    return strFolder.IsEmpty() ? CString("C:\\Temp") : strFolder;
}

CString CBuiltInVariableSetter::GetShellFolder(int nFolder)
{
    return GetSpecialFolderPath(nFolder);
}

CString CBuiltInVariableSetter::GetCommonDesktopFolder()
{
    // The 9x family (high bit of the version) has no desktop of all users.
    const bool bWindows9x = (::GetVersion() & 0x80000000u) != 0;
    return GetShellFolder(bWindows9x ? kDesktopFolder : kCommonDesktopFolder);
}

CString CBuiltInVariableSetter::GetProgramFilesFolder()
{
    const CString strDefault = "C:\\Program Files";
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return strDefault;
    char buffer[MAX_PATH + 1] = {};
    DWORD dwType = 0;
    DWORD dwSize = MAX_PATH;
    const LONG lResult =
        ::RegQueryValueExA(hKey, "ProgramFilesDir", nullptr, &dwType, reinterpret_cast<BYTE*>(buffer), &dwSize);
    ::RegCloseKey(hKey);
    // A value of another type, such as binary data, is not taken as a path; the default is
    // returned as when the key is missing.
    if (lResult != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return strDefault;
    return CString(buffer);  // up to the value's own NUL; the buffer keeps one beyond the data
}

CString CBuiltInVariableSetter::GetSourceFilename()
{
    // The command-line argument comes first; the program's own path is used only when the argument
    // is absent or empty.
    CString strSource = FindCommandLineArgument("SFXSOURCE");
    if (strSource.IsEmpty())
        strSource = GetProgramPath();
    return FileNameOf(strSource);
}
