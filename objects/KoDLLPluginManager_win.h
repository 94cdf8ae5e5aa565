// The object plug-in libraries of a run: each DLL is loaded once per path (compared without regard
// to case) on its first use and stays loaded until the manager, which the document owns, is
// destroyed. The plug-in objects of the page objects come from these libraries and go back to them.
#pragma once

#include <windows.h>

#include "resources/sdk/KoPlgSDK.h"
#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

// One loaded library.
class CKoDLLPlugin : public CObject {
public:
    // What is known of the translate export.
    enum : int { kTranslateUnknown = -1, kTranslateMissing = 0, kTranslatePresent = 1 };

    CKoDLLPlugin(const CString& strPath, HMODULE hModule, int nRequiredVersion);
    CKoDLLPlugin(const CKoDLLPlugin&) = delete;
    CKoDLLPlugin& operator=(const CKoDLLPlugin&) = delete;
    ~CKoDLLPlugin() override;  // frees the library

    const CString& GetPath() const { return m_strPath; }
    // The library's koPlg_GetSDKVersion, -1 without that export; accepted from the required
    // version on.
    int GetSDKVersion() const;
    bool IsSDKVersionAccepted() const;
    // A new plug-in object of an accepted library; null when the library refuses or lacks the export.
    CKoPlgObject* CreateObject() const;
    // Gives the object back to the library; nothing for null or without the export.
    void DeleteObject(CKoPlgObject* pObject) const;
    // Shows the message to the library's translate export. Once the export is found missing the
    // library is never asked again. The export's answer (its low byte), 0 without it.
    BOOL TranslateMessage(MSG* pMsg);
    int GetTranslateState() const { return m_nTranslateState; }

private:
    FARPROC Export(const char* pszName) const;

    CString m_strPath;
    HMODULE m_hModule;
    int m_nTranslateState = kTranslateUnknown;
    int m_nRequiredVersion;
};

class CKoDLLPluginManager {
public:
    static constexpr int kRequiredVersion = 2;

    CKoDLLPluginManager() = default;
    CKoDLLPluginManager(const CKoDLLPluginManager&) = delete;
    CKoDLLPluginManager& operator=(const CKoDLLPluginManager&) = delete;
    ~CKoDLLPluginManager();  // frees every library

    // The library loaded from the path, loading it on first use; null when it does not load.
    CKoDLLPlugin* LoadPlugin(const CString& strPath);
    // Shows the message to every loaded library, in load order; the message always goes on.
    BOOL TranslateMessage(MSG* pMsg);

    const CObList& GetPlugins() const { return m_plugins; }

private:
    CObList m_plugins{10};  // owned CKoDLLPlugin
};
