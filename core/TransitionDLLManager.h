// Page transitions: the list of the transition libraries (".tns") found in the project's plug-ins
// folder, by their display names. A page names the transition played when it is left; the page
// change finds it here and loads its library for that one call (core/PageTransition.h).
//
// A transition library exports, with the C calling convention:
//   koPlg_Transition_DoPageTransition(HDC window, HDC memory, int page width, int page height,
//                                     int page offset x, int page offset y, HWND view, char* settings)
//   koPlg_GetPluginName(char* buffer, int* size): -1 when the buffer is too small (size then holds
//                                                 the size needed)
//   koPlg_Transition_GetSettings(): must exist; the player never calls it
//
// The list and the name reading build everywhere; loading libraries and searching the folder are
// Windows only (TransitionDLLManager_win.cpp).
#pragma once

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

// One transition library: its path and display name.
class CKoTransitionDLLInfo : public CObject {
public:
    CKoTransitionDLLInfo(const CString& strPath, const CString& strName) : m_strPath(strPath), m_strName(strName) {}

    const CString& GetPath() const { return m_strPath; }
    const CString& GetName() const { return m_strName; }

private:
    CString m_strPath;
    CString m_strName;
};

// The document's transition list, built once at start. The destructor deletes its entries.
class CKoTransitionDLLManager {
public:
    CKoTransitionDLLManager() = default;
    CKoTransitionDLLManager(const CKoTransitionDLLManager&) = delete;
    CKoTransitionDLLManager& operator=(const CKoTransitionDLLManager&) = delete;
    ~CKoTransitionDLLManager();

    // Windows: rebuilds the list from every "*.tns" in the folder and its sub-folders, in the
    // search's order, keeping the libraries that IsTransitionDLL accepts. A folder that does not
    // exist leaves the list empty.
    void ScanFolder(const CString& strFolder);
    // The first entry whose display name equals the name exactly (letter case counts); null when
    // none does.
    const CKoTransitionDLLInfo* FindByName(const char* pszName) const;

    void Add(const CString& strPath, const CString& strName);
    void RemoveAll();
    INT_PTR GetCount() const { return m_list.GetCount(); }

private:
    CObList m_list{10};  // CKoTransitionDLLInfo
};

// The size of the first name buffer.
inline constexpr int kPluginNameBufferSize = 10000;

// A library's name export: fills the buffer of *pnSize bytes; -1 when it is too small, *pnSize
// then holding the size needed.
using PluginNameFunction = int (*)(char* pszBuffer, int* pnSize);

// The display name a name export gives: one call with 10000 bytes; when it answers -1, one more
// with the size it asked for plus one. A second -1 or a size asked for that is not positive or
// is unreasonably large gives an empty name. The name ends at the first zero byte or the end of
// the buffer.
CString ReadPluginDisplayName(PluginNameFunction pfnGetName);

#ifdef _WIN32
// Windows: true when the library loads and has all three exports of a transition library.
bool IsTransitionDLL(const CString& strPath);
// Windows: the library's display name (ReadPluginDisplayName); empty when it does not load or
// lacks the name export.
CString GetTransitionDisplayName(const CString& strPath);
#endif
