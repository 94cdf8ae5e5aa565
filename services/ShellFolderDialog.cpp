/*
 * Wraps the shell's folder browser. DoModal fills a BROWSEINFOA and passes this object as lParam,
 * so that the static callback can preselect the initial folder. It then converts the returned item
 * into a file-system path.
 */
#include "services/ShellFolderDialog.h"

#include <objbase.h>
#include <shlobj.h>

CShellFolderDialog::CShellFolderDialog(const char* pszTitle, const char* pszInitialFolder, HWND hOwner)
    : m_strTitle(pszTitle), m_strInitialFolder(pszInitialFolder), m_hOwner(hOwner)
{
}

int CALLBACK CShellFolderDialog::BrowseCallback(HWND hBrowser, UINT nMessage, LPARAM, LPARAM lpData)
{
    // lpData is the `this` pointer that DoModal stored in info.lParam.
    const auto* pDialog = reinterpret_cast<const CShellFolderDialog*>(lpData);
    switch (nMessage) {
    case BFFM_INITIALIZED:
        if (pDialog != nullptr && !pDialog->m_strInitialFolder.IsEmpty())
            ::SendMessageA(hBrowser, BFFM_SETSELECTIONA, TRUE,
                           reinterpret_cast<LPARAM>(pDialog->m_strInitialFolder.GetString()));
        return 0;
    case BFFM_VALIDATEFAILEDA:
        // A typed name that is no folder: a beep, and the browser stays open.
        ::MessageBeep(MB_ICONHAND);
        return 1;
    default:
        return 0;
    }
}

int CShellFolderDialog::DoModal()
{
    // Cleared first, so a cancelled or failed browse leaves the folder empty.
    m_strSelectedFolder.Empty();
    char szDisplayName[MAX_PATH] = "";
    BROWSEINFOA info{};
    info.hwndOwner = m_hOwner;
    info.pszDisplayName = szDisplayName;
    info.lpszTitle = m_strTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE | BIF_VALIDATE;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    // The new style of browser needs the apartment model on this thread.
    const HRESULT hrInit = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    PIDLIST_ABSOLUTE pItem = ::SHBrowseForFolderA(&info);
    int nResult = kCancelled;
    if (pItem != nullptr) {
        char szPath[MAX_PATH] = "";
        // A chosen item that has no file-system path gives kNoFileSystemPath, and the folder stays
        // empty.
        if (::SHGetPathFromIDListA(pItem, szPath)) {
            m_strSelectedFolder = szPath;
            nResult = kChosen;
        } else {
            nResult = kNoFileSystemPath;
        }
        ::CoTaskMemFree(pItem);
    }
    // Uninitialized only if the init succeeded, which keeps the two calls balanced on this thread.
    if (SUCCEEDED(hrInit))
        ::CoUninitialize();
    return nResult;
}
