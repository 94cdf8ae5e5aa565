/*
 * Loads object plug-in libraries and calls their C exports by name. The manager keeps one plug-in
 * per loaded path in a list it owns. Each plug-in looks its exports up at every call and checks
 * the SDK version before each creation. It remembers only whether the translate export is missing.
 */
#include "objects/KoDLLPluginManager_win.h"

#include "util/ListObjects.h"

namespace {

// The exports' pointer types, as the plug-in header declares them (the C calling convention).
using KoPlgGetSDKVersionFn = decltype(&koPlg_GetSDKVersion);
using KoPlgCreateObjectFn = decltype(&koPlg_Object_CreateObject);
using KoPlgDeleteObjectFn = decltype(&koPlg_Object_DeleteObject);
using KoPlgTranslateMessageFn = decltype(&koPlg_Object_TranslateMessage);

}  // namespace

CKoDLLPlugin::CKoDLLPlugin(const CString& strPath, HMODULE hModule, int nRequiredVersion)
    : m_strPath(strPath), m_hModule(hModule), m_nRequiredVersion(nRequiredVersion)
{
}

CKoDLLPlugin::~CKoDLLPlugin()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

FARPROC CKoDLLPlugin::Export(const char* pszName) const
{
    return m_hModule != nullptr ? ::GetProcAddress(m_hModule, pszName) : nullptr;
}

int CKoDLLPlugin::GetSDKVersion() const
{
    // The cast through void* turns the FARPROC into the export's declared type; without the export
    // the answer is -1, below the required 2, so a library reporting 1 or lacking the export
    // creates no objects.
    auto pfnVersion = reinterpret_cast<KoPlgGetSDKVersionFn>(reinterpret_cast<void*>(Export("koPlg_GetSDKVersion")));
    return pfnVersion != nullptr ? pfnVersion() : -1;
}

bool CKoDLLPlugin::IsSDKVersionAccepted() const
{
    return GetSDKVersion() >= m_nRequiredVersion;
}

CKoPlgObject* CKoDLLPlugin::CreateObject() const
{
    if (m_hModule == nullptr || !IsSDKVersionAccepted())
        return nullptr;
    auto pfnCreate =
        reinterpret_cast<KoPlgCreateObjectFn>(reinterpret_cast<void*>(Export("koPlg_Object_CreateObject")));
    return pfnCreate != nullptr ? pfnCreate() : nullptr;
}

void CKoDLLPlugin::DeleteObject(CKoPlgObject* pObject) const
{
    if (pObject == nullptr)
        return;
    auto pfnDelete =
        reinterpret_cast<KoPlgDeleteObjectFn>(reinterpret_cast<void*>(Export("koPlg_Object_DeleteObject")));
    if (pfnDelete != nullptr)
        pfnDelete(pObject);
}

BOOL CKoDLLPlugin::TranslateMessage(MSG* pMsg)
{
    // Only the missing state stops the lookup; unknown and present both look the export up again
    // on each call.
    if (m_nTranslateState == kTranslateMissing || m_hModule == nullptr)
        return FALSE;
    auto pfnTranslate = reinterpret_cast<KoPlgTranslateMessageFn>(
        reinterpret_cast<void*>(Export("koPlg_Object_TranslateMessage")));
    if (pfnTranslate == nullptr) {
        m_nTranslateState = kTranslateMissing;
        return FALSE;
    }
    m_nTranslateState = kTranslatePresent;
    return pfnTranslate(pMsg) ? TRUE : FALSE;
}

CKoDLLPluginManager::~CKoDLLPluginManager()
{
    DeleteListObjects(m_plugins);
}

CKoDLLPlugin* CKoDLLPluginManager::LoadPlugin(const CString& strPath)
{
    for (POSITION pos = m_plugins.GetHeadPosition(); pos != nullptr;) {
        auto* pPlugin = static_cast<CKoDLLPlugin*>(m_plugins.GetNext(pos));
        // A path that differs only in case returns the plug-in already loaded, with no second
        // LoadLibrary.
        if (pPlugin->GetPath().CompareNoCase(strPath) == 0)
            return pPlugin;
    }
    if (strPath.IsEmpty())
        return nullptr;
    // The plug-in's own folder is searched first for the libraries it needs.
    HMODULE hModule = ::LoadLibraryExA(strPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // A library that fails to load is not remembered, so the next call for that path tries again.
    if (hModule == nullptr)
        return nullptr;
    auto* pPlugin = new CKoDLLPlugin(strPath, hModule, kRequiredVersion);
    m_plugins.AddTail(pPlugin);
    return pPlugin;
}

BOOL CKoDLLPluginManager::TranslateMessage(MSG* pMsg)
{
    for (POSITION pos = m_plugins.GetHeadPosition(); pos != nullptr;)
        static_cast<CKoDLLPlugin*>(m_plugins.GetNext(pos))->TranslateMessage(pMsg);
    return FALSE;
}
