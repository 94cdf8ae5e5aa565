// Putting a finished file in place of another in one step: files written beside their target
// under a temporary name (saved XML, text and cipher outputs, copies) replace it only once whole.
#pragma once

#include "platform/classlib/text.h"

// Renames the file pszFrom over pszTo, replacing it; errno tells why it failed.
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
