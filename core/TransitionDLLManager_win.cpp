// The transition list on Windows: the folder search and the libraries' exports.
#include "core/TransitionDLLManager.h"

#include <windows.h>

#include "util/FileInfo.h"

namespace {

// A library loaded for one question and freed when the question is answered.
class CLoadedLibrary {
public:
    explicit CLoadedLibrary(const CString& strPath) : m_hModule(::LoadLibraryA(strPath)) {}
    CLoadedLibrary(const CLoadedLibrary&) = delete;
    CLoadedLibrary& operator=(const CLoadedLibrary&) = delete;
    ~CLoadedLibrary()
    {
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }

    bool Has(const char* pszExport) const { return Find(pszExport) != nullptr; }
    FARPROC Find(const char* pszExport) const
    {
        return m_hModule != nullptr ? ::GetProcAddress(m_hModule, pszExport) : nullptr;
    }

private:
    HMODULE m_hModule;
};

}  // namespace

bool IsTransitionDLL(const CString& strPath)
{
    const CLoadedLibrary library(strPath);
    return library.Has("koPlg_Transition_DoPageTransition") && library.Has("koPlg_GetPluginName") &&
           library.Has("koPlg_Transition_GetSettings");
}

CString GetTransitionDisplayName(const CString& strPath)
{
    const CLoadedLibrary library(strPath);
    void* pfnGetName = reinterpret_cast<void*>(library.Find("koPlg_GetPluginName"));
    return ReadPluginDisplayName(reinterpret_cast<PluginNameFunction>(pfnGetName));
}

void CKoTransitionDLLManager::ScanFolder(const CString& strFolder)
{
    RemoveAll();
    if (::GetFileAttributesA(strFolder) == INVALID_FILE_ATTRIBUTES)
        return;
    CFileInfoArray files;
    files.SetNoPump(true);  // start-up runs no messages here
    // The search ends the folder with exactly one backslash itself.
    files.SearchDirectory(strFolder, "*.tns", true, kFileSortNone, false, nullptr);
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        const CString& strPath = files[i].GetFilePath();
        if (IsTransitionDLL(strPath))
            Add(strPath, GetTransitionDisplayName(strPath));
    }
}
