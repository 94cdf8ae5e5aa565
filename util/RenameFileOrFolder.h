// The rename of File.Rename and Folder.Rename.
#pragma once

// Renames (moves within the file system) the old path to the new one: 0 renamed, or both paths
// equal without regard to case (nothing is done); 2 the old path does not exist; 4 the new path
// exists. A failed rename is classed by the C library's error: 1 access denied, 2 not found,
// 3 invalid argument, 99 anything else.
int RenameFileOrFolder(const char* pszOldPath, const char* pszNewPath);
