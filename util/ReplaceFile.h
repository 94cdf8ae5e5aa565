// Putting a finished file in place of another in one step: files written beside their target
// under a temporary name (saved XML, text and cipher outputs, copies) replace it only once whole.
#pragma once

// Renames the file pszFrom over pszTo, replacing it; errno tells why it failed.
bool ReplaceFileByRename(const char* pszFrom, const char* pszTo);
