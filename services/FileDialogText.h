// The texts the file chooser of Dialog.FileBrowse exchanges with the system: its filter and the
// buffer of chosen files.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/classlib/text.h"

// The script's filter (pairs of description and pattern, each followed by "|") as the system's
// list of NUL-ended texts ended by an empty one. A last text without "|" still counts.
std::string MakeFileDialogFilter(const char* pszFilter);

// The paths in the chooser's buffer (at most nSize bytes are read): one path, or with several
// chosen the folder followed by the names, each joined to the folder with one backslash. A buffer
// without an ending NUL is cut at its size.
std::vector<CString> SplitFileDialogResult(const char* pBuffer, std::size_t nSize);
