// A DLL loaded for the time of one operation and released when the object goes (Windows only).
#pragma once

#include <windows.h>

class CLoadedLibrary {
public:
    // Nothing is loaded for a null path. With the fallback, a library the plain search does not
    // load is tried once more with the altered search path (its own folder first for the DLLs it
    // needs).
    explicit CLoadedLibrary(const char* pszPath, bool bAlteredSearchFallback = false)
        : m_hModule(Load(pszPath, bAlteredSearchFallback))
    {
    }
    ~CLoadedLibrary()
    {
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }
    CLoadedLibrary(const CLoadedLibrary&) = delete;
    CLoadedLibrary& operator=(const CLoadedLibrary&) = delete;

    bool IsLoaded() const { return m_hModule != nullptr; }

    // The export as a pointer of type Fn; null when the library or the export is missing.
    template <typename Fn>
    Fn Find(const char* pszName) const
    {
        if (m_hModule == nullptr)
            return nullptr;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, pszName)));
    }

private:
    static HMODULE Load(const char* pszPath, bool bAlteredSearchFallback)
    {
        if (pszPath == nullptr)
            return nullptr;
        HMODULE hModule = ::LoadLibraryA(pszPath);
        if (hModule == nullptr && bAlteredSearchFallback)
            hModule = ::LoadLibraryExA(pszPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        return hModule;
    }

    HMODULE m_hModule;
};
