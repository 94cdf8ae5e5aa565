// Links for the tests of the walks that must never go through one. Wine shows a symbolic link to
// a folder, made on the Unix side of its drives, as a reparse point (a link), and it starts Unix
// programs as it starts its own: the tests make and remove such links with /bin/ln and /bin/rm.
// Without Wine nothing is made (MakeUnixLink is false) and the cases that need a link skip.
#pragma once

#include <windows.h>

#include <string>

namespace unixlinks {

// Wine's own conversions between its drives and the Unix side.
inline FARPROC WineFunction(const char* pszName)
{
    return GetProcAddress(GetModuleHandleA("kernel32.dll"), pszName);
}

// The Unix path of a Windows path whose folder exists; empty without Wine.
inline std::string UnixPath(const std::string& strPath)
{
    using ToUnix = char*(CDECL*)(const WCHAR*);
    const auto pfnToUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(WineFunction("wine_get_unix_file_name")));
    WCHAR szWide[MAX_PATH] = {};
    if (pfnToUnix == nullptr || MultiByteToWideChar(CP_ACP, 0, strPath.c_str(), -1, szWide, MAX_PATH) == 0)
        return std::string();
    char* pszUnix = pfnToUnix(szWide);
    if (pszUnix == nullptr)
        return std::string();
    std::string strUnix = pszUnix;
    HeapFree(GetProcessHeap(), 0, pszUnix);
    return strUnix;
}

// Runs a Unix program with quoted arguments. Wine does not tell when such a program ends: the
// callers wait for what it makes.
inline void RunUnixProgram(const char* pszProgram, const std::string& strArguments)
{
    using ToDos = WCHAR*(CDECL*)(const char*);
    const auto pfnToDos = reinterpret_cast<ToDos>(reinterpret_cast<void*>(WineFunction("wine_get_dos_file_name")));
    WCHAR* pszDos = pfnToDos != nullptr ? pfnToDos(pszProgram) : nullptr;
    if (pszDos == nullptr)
        return;
    std::wstring strCommand = L"\"" + std::wstring(pszDos) + L"\" ";
    HeapFree(GetProcessHeap(), 0, pszDos);
    WCHAR szArguments[2 * MAX_PATH + 16] = {};
    MultiByteToWideChar(CP_ACP, 0, strArguments.c_str(), -1, szArguments, 2 * MAX_PATH + 16);
    strCommand += szArguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, &strCommand[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The folder part of a Windows path and its last part.
inline std::string FolderPart(const std::string& strPath)
{
    return strPath.substr(0, strPath.find_last_of('\\'));
}
inline std::string NamePart(const std::string& strPath)
{
    return strPath.substr(strPath.find_last_of('\\') + 1);
}

// Whether the path shows as a link now.
inline bool IsLink(const std::string& strPath)
{
    const DWORD dwAttributes = GetFileAttributesA(strPath.c_str());
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Waits up to 20 seconds until the path is (or is no longer) a link; whether it came to be.
inline bool WaitForLink(const std::string& strPath, bool bLink)
{
    for (int i = 0; i < 400 && IsLink(strPath) != bLink; ++i)
        Sleep(50);
    return IsLink(strPath) == bLink;
}

// Makes strLink a symbolic link to the folder strTarget (both Windows paths; strLink's folder
// exists); true when it shows as a link.
inline bool MakeUnixLink(const std::string& strLink, const std::string& strTarget)
{
    const std::string strUnixTarget = UnixPath(strTarget);
    const std::string strUnixFolder = UnixPath(FolderPart(strLink));
    if (strUnixTarget.empty() || strUnixFolder.empty())
        return false;
    RunUnixProgram("/bin/ln", "-s \"" + strUnixTarget + "\" \"" + strUnixFolder + "/" + NamePart(strLink) + "\"");
    return WaitForLink(strLink, true);
}

// Removes the link itself (never what it leads to).
inline void RemoveUnixLink(const std::string& strLink)
{
    const std::string strUnixFolder = UnixPath(FolderPart(strLink));
    if (strUnixFolder.empty() || !IsLink(strLink))
        return;
    RunUnixProgram("/bin/rm", "-f \"" + strUnixFolder + "/" + NamePart(strLink) + "\"");
    WaitForLink(strLink, false);
}

// Removes a whole tree on the Unix side (links in it go as links) and waits until it is gone.
inline void RemoveUnixTree(const std::string& strRoot)
{
    const std::string strUnixRoot = UnixPath(strRoot);
    if (strUnixRoot.empty() || strUnixRoot == "/")
        return;
    RunUnixProgram("/bin/rm", "-rf \"" + strUnixRoot + "\"");
    for (int i = 0; i < 400 && GetFileAttributesA(strRoot.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
}

}  // namespace unixlinks
