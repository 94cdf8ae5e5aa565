// The registry tables of the special folders and the search over the shell and them.
#include "scriptlib/system/ShellFolderLookup.h"

namespace {

constexpr const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// Each row gives a folder number's registry key and value; bLocalMachine selects the machine root
// for the common folders and the current user's root otherwise.
constexpr ShellFolderValue kFolderValues[] = {
    {2, false, kShellFoldersKey, "Programs"},
    {5, false, kShellFoldersKey, "Personal"},
    {7, false, kShellFoldersKey, "Startup"},
    {11, false, kShellFoldersKey, "Start Menu"},
    {13, false, kShellFoldersKey, "My Music"},
    {14, false, kShellFoldersKey, "My Video"},
    {16, false, kShellFoldersKey, "Desktop"},
    {20, false, kShellFoldersKey, "Fonts"},
    {22, true, kShellFoldersKey, "Common Start Menu"},
    {23, true, kShellFoldersKey, "Common Programs"},
    {24, true, kShellFoldersKey, "Common Startup"},
    {25, true, kShellFoldersKey, "Common Desktop"},
    {26, false, kShellFoldersKey, "AppData"},
    {28, false, kShellFoldersKey, "Local AppData"},
    {35, true, kShellFoldersKey, "Common AppData"},
    {38, true, kCurrentVersionKey, "ProgramFilesDir"},
    {39, false, kShellFoldersKey, "My Pictures"},
    {43, true, kCurrentVersionKey, "CommonFilesDir"},
    {46, true, kShellFoldersKey, "Common Documents"},
    {53, true, kShellFoldersKey, "CommonMusic"},
    {54, true, kShellFoldersKey, "CommonPictures"},
    {55, true, kShellFoldersKey, "CommonVideo"},
};

// The rows where the 9x platform keeps the folder elsewhere: the common folders are the user's.
constexpr ShellFolderValue kFolderValues9x[] = {
    {22, false, kShellFoldersKey, "Start Menu"},
    {23, false, kShellFoldersKey, "Programs"},
    {24, false, kShellFoldersKey, "Startup"},
    {25, false, kShellFoldersKey, "Desktop"},
    {35, false, kShellFoldersKey, "AppData"},
    {43, true, kCurrentVersionKey, "ProgramFilesDir"},
};

// Linear search for the row with the folder number, or null; the folder numbers within each table
// are unique, so the row order does not matter.
template <size_t N>
const ShellFolderValue* FindIn(const ShellFolderValue (&table)[N], int nFolder)
{
    for (const ShellFolderValue& row : table) {
        if (row.nFolder == nFolder)
            return &row;
    }
    return nullptr;
}

// A path is taken only when it holds more than a drive letter and its colon.
bool IsUsablePath(const CString& strPath)
{
    // "C:" (length 2) and "" are rejected, while "C:\x" is accepted.
    return strPath.GetLength() > 2;
}

}  // namespace

// The 9x table is searched first, so its six rows override the main table; for example, 43 gives
// ProgramFilesDir on 9x and CommonFilesDir elsewhere.
const ShellFolderValue* FindShellFolderValue(int nFolder, bool bPlatform9x)
{
    if (bPlatform9x) {
        if (const ShellFolderValue* pRow = FindIn(kFolderValues9x, nFolder))
            return pRow;
    }
    return FindIn(kFolderValues, nFolder);
}

CString FindShellFolder(int nFolder, const ShellFolderSources& sources, int& nStatus)
{
    // Every return that does not set the status reports 0, even with an empty path.
    nStatus = 0;
    CString strPath = sources.shellPath(nFolder);
    if (IsUsablePath(strPath))
        return strPath;
    const ShellFolderValue* pRow = FindShellFolderValue(nFolder, false);
    if (pRow == nullptr) {
        nStatus = kStatusShellFolderNotFound;
        return CString();
    }
    // Clearing the text stops a readValue that leaves it untouched from returning the shell's
    // unusable answer.
    strPath.Empty();
    if (sources.readValue(*pRow, strPath) && IsUsablePath(strPath))
        return strPath;
    // Outside 9x, a failed or too-short registry read ends with "" and status 0.
    if (!sources.bPlatform9x)
        return CString();
    strPath.Empty();
    // Every 9x folder number is also in the main table, so this row exists once pRow was non-null.
    if (sources.readValue(*FindShellFolderValue(nFolder, true), strPath)) {
        if (IsUsablePath(strPath))
            return strPath;
        // Only a value that was read but is unusable sets 2304; a key that cannot be opened keeps
        // 0.
        nStatus = kStatusShellFolderNotFound;
    }
    return CString();
}
