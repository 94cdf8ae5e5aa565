// Shell.GetFolder's search: the shell's answer first, then the folder's registry value from the
// table of known folder numbers (on the 9x platform a second table after that).
#pragma once

#include <functional>

#include "platform/classlib/text.h"

inline constexpr int kStatusShellFolderNotFound = 2304;

// Where a known folder's path is kept in the registry.
struct ShellFolderValue {
    int nFolder;
    bool bLocalMachine;  // else the current user's root
    const char* pszKey;
    const char* pszValue;
};

// The registry row of the folder number; null for a number the table does not know. The 9x table
// differs in six rows from the other.
const ShellFolderValue* FindShellFolderValue(int nFolder, bool bPlatform9x);

// What the search asks: the shell's path of a folder number, and a registry value (false when
// its key cannot be opened; the text is empty when the value is missing).
struct ShellFolderSources {
    std::function<CString(int)> shellPath;
    std::function<bool(const ShellFolderValue&, CString&)> readValue;
    bool bPlatform9x = false;  // the version query answered, and with the 9x platform
};

// The folder's path, or "" with the status 2304 for a number that is not known; a known folder
// without a path gives "" with the status 0 except on the 9x platform.
CString FindShellFolder(int nFolder, const ShellFolderSources& sources, int& nStatus);
