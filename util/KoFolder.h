// Folder creation level by level and the folder operations of the Folder library.
#pragma once

#include "platform/classlib/text.h"

// True when every level of the drive ("C:\...") or server ("\\server\share\...") path exists
// afterwards; missing levels are created. Relative paths fail. The current folder is kept.
BOOL CreateFolderPath(const char* pszPath);

// Removes an empty folder. A link (a junction or a symbolic link to a folder) is removed as the
// link itself, never what it leads to: where the system opens only the link's target (Wine), the
// link stays and the result is FALSE.
BOOL RemoveFolder(const char* pszPath);

class CKoFolder {
public:
    virtual ~CKoFolder() = default;

    // As CreateFolderPath, but only leading blanks are trimmed and the current folder is left at
    // the deepest level that was tested.
    BOOL Create(const char* pszPath);
    // Removes an empty folder, or a link to a folder (RemoveFolder).
    BOOL Delete(const char* pszPath);
    // A file or folder of that name exists.
    BOOL PathExists(const char* pszPath);
    // The path exists and is a folder.
    BOOL DoesExist(const char* pszPath);
    // The current folder (at most 260 characters); empty when it cannot be read.
    CString GetCurrent();

    // The two steps of the level walk, overridable so that the walk can be observed.
    virtual BOOL SetCurrent(const char* pszPath);
    // Creates one folder whose parent exists.
    virtual BOOL CreateOne(const char* pszPath);
};

// Walks a path that ends in one "\" level by level: each level that cannot be made current is
// created, and the first that can be neither ends the walk with FALSE. The levels are those below
// the path's root (GetPathRoot), and a share's own name: a bare drive or server has no level to
// walk. Paths without drive or server fail, and so do drive-relative ones
// ("R:a\b"): entering a level moves the drive's current folder, which changes what the rest names.
BOOL WalkFolderLevels(const CString& strPath, CKoFolder& folder);
