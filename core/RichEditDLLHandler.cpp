/*
 * Holds the process's one rich edit library. LoadOnFirstUse loads it on demand, Free releases it,
 * and the global's destructor frees whatever is still loaded.
 */
#include "core/RichEditDLLHandler.h"

CRichEditDLLHandler g_RichEditDLLHandler;

CRichEditDLLHandler::~CRichEditDLLHandler()
{
    Free();
}

bool CRichEditDLLHandler::Load()
{
    // Freeing first means a second Load does not leak the earlier handle.
    Free();
    static const struct {
        const char* name;
        int version;
    } kLibraries[] = {{"Msftedit.dll", kMsftEdit}, {"RICHED20.DLL", kRichEdit20}, {"RICHED32.DLL", kRichEdit32}};
    // The first name that loads wins, and each name carries its own version code.
    for (const auto& library : kLibraries) {
        m_hModule = ::LoadLibraryA(library.name);
        if (m_hModule != nullptr) {
            m_nVersion = library.version;
            return true;
        }
    }
    return false;
}

int CRichEditDLLHandler::LoadOnFirstUse()
{
    if (m_hModule == nullptr)
        Load();
    return m_nVersion;
}

bool CRichEditDLLHandler::Free()
{
    if (m_hModule == nullptr)
        return true;
    // On failure, the handle and version are kept, so a later Free can try again.
    if (!::FreeLibrary(m_hModule))
        return false;
    m_hModule = nullptr;
    m_nVersion = kNone;
    return true;
}
