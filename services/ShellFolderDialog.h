// CShellFolderDialog: the shell's folder browser for Dialog.FolderBrowse: a title, an initial
// folder and an owner window go in; a file-system folder comes out. Windows only.
#pragma once

#include <windows.h>

#include "platform/classlib/text.h"

class CShellFolderDialog {
public:
    // Results of DoModal.
    static constexpr int kChosen = 1;
    static constexpr int kNoFileSystemPath = 2;
    static constexpr int kCancelled = -1;

    CShellFolderDialog(const char* pszTitle, const char* pszInitialFolder, HWND hOwner);

    // Runs the browser with the owner disabled; kChosen leaves the path in GetSelectedFolder.
    int DoModal();
    const CString& GetSelectedFolder() const { return m_strSelectedFolder; }

private:
    static int CALLBACK BrowseCallback(HWND hBrowser, UINT nMessage, LPARAM lParam, LPARAM lpData);

    CString m_strTitle;
    CString m_strInitialFolder;
    CString m_strSelectedFolder;
    HWND m_hOwner;
};
