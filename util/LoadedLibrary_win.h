// A DLL loaded for the time of one operation and released when the object goes (Windows only).
#pragma once

#include <windows.h>

class CLoadedLibrary {
public:
    // Nothing is loaded for a null path.
    explicit CLoadedLibrary(const char* pszPath) : m_hModule(pszPath != nullptr ? ::LoadLibraryA(pszPath) : nullptr) {}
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
    HMODULE m_hModule;
};
