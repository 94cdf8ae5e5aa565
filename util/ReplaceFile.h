// Putting a finished file in place of another in one step: files written beside their target
// under a name of their own (saved XML, text, grid and rich text, cipher outputs, downloads,
// copies, archives and what is extracted from them) replace it only once whole. The rules are
// the zip kit's, which the whole program shares (platform/zip/LocalFiles.h).
#pragma once

#include "platform/classlib/text.h"

// Renames the file pszFrom over pszTo in one step, replacing it; a file there keeps its hidden
// and system attributes, and a folder or a read-only file is not replaced. errno tells why it
// failed.
bool ReplaceFileByRename(const char* pszFrom, const char* pszTo);
// Whether a finished file could be renamed over the target: true when nothing is there, false
// for a folder, a read-only file or one that another holds open against it (errno, and on
// Windows the system's last error, tell why). Lets a long writer fail before it starts.
bool CanReplaceFile(const char* pszTarget);
// The folder part of a path, with its separator; empty for a bare name.
CString FolderOf(const CString& strPath);
// Makes a new empty file in the target's folder under a fresh name, for a writer that fills it
// and then renames it over the target: names are tried until one is created exclusively, so no
// file that exists is ever reused. Its path, or empty when none could be made (errno tells why).
CString CreateFileBeside(const char* pszTarget);
// Creates a new empty file at the path unless anything of that name exists (errno EEXIST): true
// when this call made it, so that the caller knows the file is its own to remove.
bool CreateNewFile(const char* pszPath);

// A new file beside a target (CreateFileBeside) for a writer to fill: Commit puts it in the
// target's place (ReplaceFileByRename); unless that succeeded, it is removed when the object goes,
// so that a failed write leaves the target as it was and no file behind.
class CKoFileBeside {
public:
    explicit CKoFileBeside(const char* pszTarget);
    CKoFileBeside(const CKoFileBeside&) = delete;
    CKoFileBeside& operator=(const CKoFileBeside&) = delete;
    ~CKoFileBeside();

    // False when no file could be made (an empty target makes none); errno tells why.
    bool IsMade() const { return !m_strPath.IsEmpty(); }
    const CString& GetPath() const { return m_strPath; }
    // The file, written and closed, takes the target's place; false when it could not.
    bool Commit();

private:
    CString m_strTarget;
    CString m_strPath;
};
