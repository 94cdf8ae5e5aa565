// The system's file chooser behind Dialog.FileBrowse. Windows only.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/classlib/text.h"

struct FileBrowseRequest {
    bool bOpen = true;  // false: a save dialog
    CString strTitle;
    CString strFolder;  // the initial folder, resolved
    CString strFilter = "All Files (*.*)|*.*|";
    CString strFileName;
    CString strDefaultExtension;
    bool bMultiple = false;
    HWND hOwner = nullptr;
};

// The chosen paths in the order the chooser gives them; nothing when it was cancelled or failed.
std::optional<std::vector<CString>> RunFileBrowse(const FileBrowseRequest& request);
